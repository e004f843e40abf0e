#pragma once
// What the room benchmarks share: a fresh game on a save of its own, an entry into a room from the
// map timed from the request to the first frame drawn (warm: after an earlier visit, with the
// picture caches kept; cold: no picture in memory nor on disk), the stored look they enter with,
// their min and max statistics, and a main that keeps the process on one core.

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/PreferenceStore.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sched.h>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

inline fs::path TempDir(const std::string& what) {
    fs::path p =
        fs::temp_directory_path() / ("tiara-bench-" + what + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

/// Every make-up choice, and all four pieces with their side stones and base colours.
inline void StoreMakeUpAndPieces() {
    engine::PreferenceStore& prefs = engine::Prefs();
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

/// A headless game starting on the map with no ads, every frame drawn as on a screen (a fast
/// headless run would otherwise draw only when pixels are asked for, and the frame measured would
/// not be rasterised).
inline app::Options HeadlessOnTheMap(const fs::path& dir) {
    return *app::ParseOptions({"--headless", "--fast", "--draw-every-frame", "--scene", "Map", "--data-dir",
                               (dir / "save").string(), "--ads", "off"},
                              nullptr);
}

struct RoomEntry {
    std::string room;              ///< the scene entered from the map
    std::function<void()> prepare; ///< run once the game has started, and after the earlier visit
    std::function<bool()> shown;   ///< true when the frame measured was the room's
    std::string notShown;          ///< the error when it was not
    bool waitForPictures = false;  ///< let the picture workers finish before the clock starts
};

/// Times one entry per benchmark iteration; returns the milliseconds of each.
inline std::vector<double> TimeEntries(benchmark::State& state, const RoomEntry& entry, bool warm) {
    const fs::path dir = TempDir(entry.room);
    engine::Log::SetConsoleEnabled(false);
    std::vector<double> ms;
    for (auto _ : state) {
        const fs::path cache =
            warm ? dir / "cache" : dir / ("cold-" + std::to_string(std::random_device{}()));
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        if (!warm) engine::SpriteCache::Get().ClearMemory();
        double seconds = 0;
        {
            app::GameApp game(HeadlessOnTheMap(dir));
            game.Init();
            if (entry.prepare) entry.prepare();
            if (warm) {
                // An earlier visit: the room's pictures are rasterised and kept.
                game.LoadScene(entry.room);
                game.RunFrames(2);
                if (entry.waitForPictures) {
                    engine::SpriteCache::Get().WaitIdle();
                    game.RunFrames(1);
                }
                game.LoadScene("Map");
                game.RunFrames(2);
                if (entry.prepare) entry.prepare(); // what the visit changed, as before it
            }
            game.RunFrames(1);
            // The map's own pictures are not the room's cost.
            if (entry.waitForPictures) engine::SpriteCache::Get().WaitIdle();
            const auto start = std::chrono::steady_clock::now();
            game.LoadScene(entry.room);
            game.RunFrames(2); // the load at the end of the first, the room drawn in the second
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (entry.shown && !entry.shown()) state.SkipWithError(entry.notShown.c_str());
            game.Shutdown();
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        engine::ProcessState::ResetAll();
        if (!warm) fs::remove_all(cache);
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
    return ms;
}

inline double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
inline double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

/// One timed run a repetition, reported as min, median and max of `repetitions`.
inline benchmark::internal::Benchmark* MinMedianMax(benchmark::internal::Benchmark* b, int repetitions) {
    return b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max)
        ->ReportAggregatesOnly(true);
}

/// Runs the registered benchmarks on one core: the picture workers and the game share it, as on a
/// small device.
inline int OneCoreMain(int argc, char** argv) {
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

} // namespace bench
