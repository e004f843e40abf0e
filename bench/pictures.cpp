// Every picture of the content folder rasterised at 512 x 512 by the decoder the sprite cache uses
// for a picture it has never made (nothing from the disk cache). Goal: at most 10 ms each, release
// build, one core: `taskset -c 2 build/release/bin/bench_pictures`. Each picture reports the min,
// median and max of its runs; one whose median is over the goal is reported as an error, and the
// program ends with status 1 after naming the slow ones. Pictures are found when the program
// starts, so new art is measured without an edit here.

#include "engine/platform/SdlDrawer.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Content.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 512;
constexpr double kGoalMs = 10;

/// Median time of every picture measured, by its content path.
std::map<std::string, double> medians;

std::vector<std::string> ContentPictures() {
    std::vector<std::string> found;
    const fs::path root = engine::Content::Root();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".svg" || ext == ".png"))
            found.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void Rasterise(benchmark::State& state, const std::string& path) {
    const auto bytes = engine::Content::ReadText(path);
    if (!bytes) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    const bool svg = path.ends_with(".svg");
    std::vector<double> ms;
    for (auto _ : state) {
        engine::Bitmap bitmap;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = engine::SdlDrawer::Decode(*bytes, svg, kSide, kSide, bitmap);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError(("cannot rasterise " + path).c_str());
            return;
        }
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    medians[path] = median;
    state.counters["min_ms"] = ms.front();
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = ms.back();
    state.counters["bytes"] = static_cast<double>(bytes->size());
    if (median > kGoalMs) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "median %.1f ms (min %.1f, max %.1f) is over the goal of %.0f ms", median, ms.front(),
                      ms.back(), kGoalMs);
        state.SkipWithError(message);
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const std::string& path : ContentPictures())
        benchmark::RegisterBenchmark(("Picture512/" + path).c_str(),
                                     [path](benchmark::State& s) { Rasterise(s, path); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<std::pair<double, std::string>> slowest;
    for (const auto& [path, median] : medians)
        slowest.emplace_back(median, path);
    std::sort(slowest.rbegin(), slowest.rend());
    int over = 0;
    std::printf("\nslowest pictures at %d px (median):\n", kSide);
    for (std::size_t i = 0; i < slowest.size(); ++i) {
        const bool slow = slowest[i].first > kGoalMs;
        over += slow;
        if (i < 8 || slow)
            std::printf("  %6.1f ms  %s%s\n", slowest[i].first, slowest[i].second.c_str(),
                        slow ? "  (over)" : "");
    }
    std::printf("%zu pictures, %d over %.0f ms\n", slowest.size(), over, kGoalMs);
    return over > 0 ? 1 : 0;
}
