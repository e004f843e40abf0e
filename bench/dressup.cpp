// Entering the dress-up room with every category chosen (a dress, socks, shoes and a bag) and the
// rest of the look stored too (every make-up category, all four pieces with their side stones and
// base colours): from the request to the first frame drawn with the princess dressed. Warm: the
// room's pictures are in the picture caches from an earlier visit; cold: no picture in memory nor
// on disk. The process runs on one core, headless, release.
// Goals: 50 ms warm, 300 ms cold; each figure is reported as min, median and max.
//
//   build/release/bin/bench_dressup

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

/// A choice in every wardrobe category, every make-up choice, all four pieces and their
/// decorations, for the fourth princess.
void StoreWholeLook() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(game::GirlsData::kSelectedGirlKey, 3);
    prefs.SetInt(game::GirlsData::kDressKey, 3);
    prefs.SetInt(game::GirlsData::kSocksKey, 4);
    prefs.SetInt(game::GirlsData::kShoesKey, 6);
    prefs.SetInt(game::GirlsData::kBagKey, 1);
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

std::string SpriteOn(game::FigurePart part) {
    const engine::Node* layer =
        engine::Engine::Get().FindPath("Canvas/" + game::FigureRoot(game::Figure::DressUp) + "/" +
                                       std::string(game::FigurePath(part, game::Figure::DressUp)));
    const auto* image = layer ? layer->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite.path : "";
}

/// The room is up and the princess wears the stored dress and hair: the measured frame was the
/// real one.
bool RoomShown() {
    return SpriteOn(game::FigurePart::Dress) == "art/wardrobe/dress_03.svg" &&
           SpriteOn(game::FigurePart::HairFront) == "art/hair/hair_04.svg";
}

void EnterRoom(benchmark::State& state, bool warm) {
    const fs::path dir = TempDir("dressup");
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
                // An earlier visit: the room's pictures are rasterised and kept.
                game.LoadScene("DressUpRoom");
                game.RunFrames(2);
                game.LoadScene("Map");
                game.RunFrames(2);
            }
            game.RunFrames(1);
            const auto start = std::chrono::steady_clock::now();
            game.LoadScene("DressUpRoom");
            game.RunFrames(2); // the load at the end of the first, the room drawn in the second
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!RoomShown()) state.SkipWithError("the room did not show the stored look");
            game.Shutdown();
        }
        state.SetIterationTime(seconds);
        engine::ProcessState::ResetAll();
        if (!warm) fs::remove_all(cache);
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
}

void BM_EnterDressUpEveryCategoryWarm(benchmark::State& state) {
    EnterRoom(state, true);
}
void BM_EnterDressUpEveryCategoryCold(benchmark::State& state) {
    EnterRoom(state, false);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_EnterDressUpEveryCategoryWarm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterDressUpEveryCategoryCold)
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
