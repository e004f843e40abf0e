// The preference store's costs on the main thread: a write (every choice the player makes) and a
// flush of a typical batch of changes (a scene's choices, on pause). The store lives in a fresh
// folder under the temp directory (set TMPDIR to measure another disk).

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

// A store holding about as many keys as a well-played save, already flushed.
class SaveFolder {
public:
    SaveFolder() {
        engine::Log::SetConsoleEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "tiara-bench-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        store = PreferenceStore::Open(dir / "prefs.sqlite");
        if (!store) std::abort();
        for (int i = 0; i < 200; ++i)
            store->SetString("Filler" + std::to_string(i), "0,1,2,3,4,5,6,7");
        if (!store->Save()) std::abort();
    }
    ~SaveFolder() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::unique_ptr<PreferenceStore> store;
};

double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    auto index = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(sorted.size() - 1)));
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_SetInt(benchmark::State& state) {
    SaveFolder folder;
    int value = 0;
    for (auto _ : state)
        folder.store->SetInt("SelectedGirl", ++value);
    benchmark::DoNotOptimize(folder.store->GetInt("SelectedGirl"));
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    SaveFolder folder;
    const std::string lists[2] = {"0,1,2,5,7,9", "0,1,2,5,7,9,11"};
    int round = 0;
    for (auto _ : state)
        folder.store->SetString("GirlDressesUnlocked", lists[++round & 1]);
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    SaveFolder folder;
    folder.store->SetInt("SelectedGirl", 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(folder.store->GetInt("SelectedGirl"));
}
BENCHMARK(BM_GetInt);

// Each iteration changes 20 keys (14 ints, 6 unlock lists) outside the timed part and times the
// Save() alone. Checkpoints of the WAL (the only fsyncs) fall inside some iterations, so the p99
// counter includes them.
void BM_Save20ChangedKeys(benchmark::State& state) {
    SaveFolder folder;
    std::vector<std::string> ints, strings;
    for (int i = 0; i < 14; ++i)
        ints.push_back("Choice" + std::to_string(i));
    for (int i = 0; i < 6; ++i)
        strings.push_back("Unlocked" + std::to_string(i));
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : ints)
            folder.store->SetInt(key, round);
        for (const std::string& key : strings)
            folder.store->SetString(key, "0,1,2," + std::to_string(round));
        auto start = std::chrono::steady_clock::now();
        bool saved = folder.store->Save();
        auto end = std::chrono::steady_clock::now();
        if (!saved) {
            state.SkipWithError("Save failed");
            break;
        }
        std::chrono::duration<double> took = end - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = micros.empty() ? 0 : micros.back();
}
BENCHMARK(BM_Save20ChangedKeys)->UseManualTime()->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Opening a save at start-up: lock, read-only check, WAL set-up and loading 200 keys.
void BM_OpenExisting(benchmark::State& state) {
    SaveFolder folder;
    folder.store.reset();
    for (auto _ : state) {
        auto store = PreferenceStore::Open(folder.dir / "prefs.sqlite");
        if (!store) {
            state.SkipWithError("Open failed");
            break;
        }
        benchmark::DoNotOptimize(store->HasKey("Filler7"));
    }
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
