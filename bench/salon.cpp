// Entering the make-up salon with the whole look stored (every make-up category chosen, all four
// pieces with their side stones and base colours): from the request to the first frame drawn with
// the princess dressed. Warm: the salon's pictures are in the picture caches from an earlier
// visit; cold: no picture in memory nor on disk. The process runs on one core, headless, release.
// Goals: 50 ms warm, 300 ms cold; each figure is reported as min, median and max.
//
//   build/release/bin/bench_salon

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/princess/Figure.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sched.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& what) {
    fs::path p =
        fs::temp_directory_path() / ("tiara-bench-" + what + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

/// Every make-up choice, all four pieces and their decorations, for the third princess.
void StoreWholeLook() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(game::GirlsData::kSelectedGirlKey, 2);
    prefs.SetInt(game::MakeUpData::kHairKey, 4);
    prefs.SetInt(game::MakeUpData::kBlushKey, 3);
    prefs.SetInt(game::MakeUpData::kEyeShadowKey, 6);
    prefs.SetInt(game::MakeUpData::kEyeLashKey, 4);
    prefs.SetInt(game::MakeUpData::kLipstickKey, 1);
    for (game::JewelryType type : {game::JewelryType::Necklace, game::JewelryType::Tiara,
                                   game::JewelryType::Bracelet, game::JewelryType::Earrings}) {
        prefs.SetInt(game::JewelryData::ChosenPieceKey(type), 1);
        prefs.SetInt(game::JewelryData::SideStones1Key(type), 3);
        prefs.SetInt(game::JewelryData::SideStones2Key(type), 4);
        prefs.SetInt(game::JewelryData::BaseColorKey(type), 1);
    }
}

/// The salon is up and the princess wears the stored hair: the measured frame was the real one.
bool SalonShown() {
    const engine::Node* hair = engine::Engine::Get().FindPath(
        "Canvas/" + game::FigureRoot(game::Figure::Salon) + "/" +
        std::string(game::FigurePath(game::FigurePart::HairFront, game::Figure::Salon)));
    const auto* image = hair ? hair->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite.path == "art/hair/hair_04.svg";
}

void EnterSalon(benchmark::State& state, bool warm) {
    const fs::path dir = TempDir("salon");
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        const fs::path cache =
            warm ? dir / "cache" : dir / ("cold-" + std::to_string(std::random_device{}()));
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        if (!warm) engine::SpriteCache::Get().ClearMemory();
        // Every frame rasterised, as in a window: the measured frame is really drawn.
        auto options = app::ParseOptions({"--headless", "--fast", "--draw-every-frame", "--scene", "Map",
                                          "--data-dir", (dir / "save").string(), "--ads", "off"},
                                         nullptr);
        double seconds = 0;
        {
            app::GameApp game(*options);
            game.Init();
            StoreWholeLook();
            if (warm) {
                // An earlier visit: the salon's pictures are rasterised and kept.
                game.LoadScene("MakeUpSalon");
                game.RunFrames(2);
                game.LoadScene("Map");
                game.RunFrames(2);
            }
            game.RunFrames(1);
            const auto start = std::chrono::steady_clock::now();
            game.LoadScene("MakeUpSalon");
            game.RunFrames(2); // the load at the end of the first, the salon drawn in the second
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!SalonShown()) state.SkipWithError("the salon did not show the stored look");
            game.Shutdown();
        }
        state.SetIterationTime(seconds);
        engine::ProcessState::ResetAll();
        if (!warm) fs::remove_all(cache);
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
}

void BM_EnterSalonWholeLookWarm(benchmark::State& state) {
    EnterSalon(state, true);
}
void BM_EnterSalonWholeLookCold(benchmark::State& state) {
    EnterSalon(state, false);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_EnterSalonWholeLookWarm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterSalonWholeLookCold)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // One core: the picture workers and the game share it, as on a small device.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(sched_getcpu(), 0), &one);
    sched_setaffinity(0, sizeof(one), &one);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
