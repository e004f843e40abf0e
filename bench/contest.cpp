// Entering the contest with three fully dressed figures: the princess in her whole stored look
// (every wardrobe and make-up choice, all four pieces with their decorations) and two rivals drawn
// anew, each with all four pieces; from the request to the first frame drawn. Warm: the contest's
// pictures are in the picture caches from an earlier visit; cold: no picture in memory nor on
// disk. Then the photo: from the camera's tap to the PNG file written. One core, headless, release.
// Goals: 50 ms warm, 300 ms cold, the photo 100 ms; each figure is reported as min, median and max.
//
//   build/release/bin/bench_contest

#include "bench/RoomEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "game/catalogue/GirlsData.h"
#include "game/contest/ContestManager.h"
#include "game/contest/ContestPhoto.h"
#include "game/princess/Figure.h"

#include <string>

namespace {

namespace fs = std::filesystem;

/// Every choice of every room for the third princess, and no rivals yet: both are drawn on entry.
void StoreWholeLook() {
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(game::GirlsData::kSelectedGirlKey, 2);
    prefs.SetInt(game::GirlsData::kDressKey, 4);
    prefs.SetInt(game::GirlsData::kShoesKey, 2);
    prefs.SetInt(game::GirlsData::kBagKey, 3);
    prefs.SetInt(game::GirlsData::kSocksKey, 1);
    bench::StoreMakeUpAndPieces();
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

// The picture workers finish before the clock starts: the map's own pictures are not the contest's
// cost, and the warm visit's are all kept.
const bench::RoomEntry kContest{"Contest", StoreWholeLook, ContestShown,
                                "the contest did not show three dressed figures", true};

void BM_EnterContestThreeDressedWarm(benchmark::State& state) {
    bench::TimeEntries(state, kContest, true);
}
void BM_EnterContestThreeDressedCold(benchmark::State& state) {
    bench::TimeEntries(state, kContest, false);
}

void BM_ContestPhoto(benchmark::State& state) {
    const fs::path dir = bench::TempDir("photo");
    engine::Log::SetConsoleEnabled(false);
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    {
        app::GameApp game(bench::HeadlessOnTheMap(dir));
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

} // namespace

BENCHMARK(BM_EnterContestThreeDressedWarm)->Apply([](auto* b) { bench::MinMedianMax(b, 15); });
BENCHMARK(BM_EnterContestThreeDressedCold)->Apply([](auto* b) { bench::MinMedianMax(b, 9); });
BENCHMARK(BM_ContestPhoto)->Apply([](auto* b) { bench::MinMedianMax(b, 15); });

int main(int argc, char** argv) {
    return bench::OneCoreMain(argc, argv);
}
