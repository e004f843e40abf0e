// Entering the contest with three fully dressed figures: the princess in her whole stored look
// (every wardrobe and make-up choice, all four pieces with their decorations) and two rivals drawn
// anew, each with all four pieces; from the request to the first frame drawn. Warm: the contest's
// pictures are in the picture caches from an earlier visit; cold: no picture in memory nor on
// disk. Then the photo: from the camera's tap to the PNG file written. One core, headless, release.
// Goals: 50 ms warm, 300 ms cold, the photo 100 ms; each figure is reported as min, median and max.
//
//   build/release/bin/bench_contest

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/PreferenceStore.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/contest/ContestManager.h"
#include "game/contest/ContestPhoto.h"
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

/// Every choice of every room for the third princess, and no rivals yet: both are drawn on entry.
void StoreWholeLook() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(game::GirlsData::kSelectedGirlKey, 2);
    prefs.SetInt(game::GirlsData::kDressKey, 4);
    prefs.SetInt(game::GirlsData::kShoesKey, 2);
    prefs.SetInt(game::GirlsData::kBagKey, 3);
    prefs.SetInt(game::GirlsData::kSocksKey, 1);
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
    prefs.DeleteKey(game::ContestManager::kGirlsGeneratedKey);
}

/// The contest is up with three dressed figures: the measured frame was the real one.
bool ContestShown() {
    const engine::Engine& e = engine::Engine::Get();
    for (int rival = 0; rival < 2; ++rival) {
        const engine::Node* tiara =
            e.FindPath("Canvas/" + game::FigureRoot(game::Figure::Rival, rival) + "/" +
                       std::string(game::FigurePath(game::FigurePart::Tiara, game::Figure::Rival)));
        if (!tiara || tiara->ChildCount() != 1) return false;
    }
    const engine::Node* bracelet =
        e.FindPath("Canvas/" + game::FigureRoot(game::Figure::Contest) + "/" +
                   std::string(game::FigurePath(game::FigurePart::Bracelet, game::Figure::Contest)));
    return bracelet && bracelet->ChildCount() == 1;
}

/// Every frame drawn, as on a screen: a fast headless run would otherwise draw only when asked for pixels.
app::Options Headless(const fs::path& dir) {
    return *app::ParseOptions({"--headless", "--fast", "--draw-every-frame", "--scene", "Map", "--data-dir",
                               (dir / "save").string(), "--ads", "off"},
                              nullptr);
}

void EnterContest(benchmark::State& state, bool warm) {
    const fs::path dir = TempDir("contest");
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        const fs::path cache =
            warm ? dir / "cache" : dir / ("cold-" + std::to_string(std::random_device{}()));
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        if (!warm) engine::SpriteCache::Get().ClearMemory();
        double seconds = 0;
        {
            app::GameApp game(Headless(dir));
            game.Init();
            StoreWholeLook();
            if (warm) {
                // An earlier visit: the contest's pictures are rasterised and kept.
                game.LoadScene("Contest");
                game.RunFrames(2);
                engine::SpriteCache::Get().WaitIdle();
                game.RunFrames(1);
                game.LoadScene("Map");
                game.RunFrames(2);
                StoreWholeLook();
            }
            game.RunFrames(1);
            engine::SpriteCache::Get().WaitIdle(); // the map's own pictures are not the contest's cost
            const auto start = std::chrono::steady_clock::now();
            game.LoadScene("Contest");
            game.RunFrames(2); // the load at the end of the first, the contest drawn in the second
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!ContestShown()) state.SkipWithError("the contest did not show three dressed figures");
            game.Shutdown();
        }
        state.SetIterationTime(seconds);
        engine::ProcessState::ResetAll();
        if (!warm) fs::remove_all(cache);
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
}

void BM_EnterContestThreeDressedWarm(benchmark::State& state) {
    EnterContest(state, true);
}
void BM_EnterContestThreeDressedCold(benchmark::State& state) {
    EnterContest(state, false);
}

void BM_ContestPhoto(benchmark::State& state) {
    const fs::path dir = TempDir("photo");
    engine::Log::SetConsoleEnabled(false);
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    {
        app::GameApp game(Headless(dir));
        game.Init();
        StoreWholeLook();
        game.LoadScene("Contest");
        game.RunFrames(3);
        auto* photo = engine::FindFirst<game::ContestPhoto>();
        if (!photo) state.SkipWithError("the contest has no camera");
        for (auto _ : state) {
            if (!photo) break;
            const auto start = std::chrono::steady_clock::now();
            photo->TakePhoto();
            game.RunFrames(1); // the photo is taken in the next frame's routines
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (photo->LastPhoto().empty() || !fs::exists(photo->LastPhoto()))
                state.SkipWithError("no photo written");
            state.SetIterationTime(seconds);
            game.RunFrames(30); // the flash ends before the next photo
        }
        game.Shutdown();
    }
    engine::ProcessState::ResetAll();
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_EnterContestThreeDressedWarm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterContestThreeDressedCold)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ContestPhoto)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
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
