// The jewelry workshop, release build, one core, headless: `build/release/bin/bench_workshop`.
//
//   EnterWorkshop/Warm, /Cold    from the map's request to the first frame drawn whole with the
//                                tiaras in the piece choice; warm: the workshop's pictures are
//                                in the picture caches from an earlier visit, cold: no picture in
//                                memory nor on disk. Goals: 50 ms warm, 300 ms cold (median).
//   Workshop/StickerDragTurn20   a frame while a finger drags a sticker across the big stone and
//                                then turns it by its corner handle, 19 more stickers on the
//                                stone: the real scene and the real Sticker, frames not drawn
//   Engine/StickerDragTurn20     the engine's share: the same scene, stickers and finger path,
//                                with a bare handler that only moves, turns and sizes the sticker
//                                in the Sticker's place. Goal: 0.3 ms p99.
//
// Every figure is reported as min, median (p50) and max; a median (p99 for the frames) over its
// goal is reported as an error naming the figures.

#include "app/GameApp.h"
#include "app/Options.h"
#include "bench/RoomEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/JewelryType.h"
#include "game/jewelry/JewelryMakerManager.h"
#include "game/jewelry/Sticker.h"
#include "game/shell/ChosenJewelry.h"
#include "game/shell/GlobalVariables.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sched.h>
#include <string>
#include <vector>

/// The least a sticker's body does under a finger: its centre follows it.
class BenchStickerFollower : public engine::Component, public engine::IDragHandler {
    TIARA_COMPONENT(BenchStickerFollower)
public:
    void OnDrag(const engine::PointerEvent& e) override { GetNode()->SetWorldPosition(e.worldPosition); }
};

/// The least its corner handle does: the sticker turns towards the finger and takes a size from
/// its distance.
class BenchHandleTurner : public engine::Component, public engine::IDragHandler {
    TIARA_COMPONENT(BenchHandleTurner)
public:
    void OnDrag(const engine::PointerEvent& e) override {
        engine::Node* sticker = GetNode()->Parent() ? GetNode()->Parent()->Parent() : nullptr;
        if (!sticker) return;
        const engine::Vec2 d = sticker->WorldPosition() - e.worldPosition;
        sticker->SetWorldRotation(std::atan2(d.y, d.x) * 57.29578f - 135);
        const float side = std::clamp(std::hypot(d.x, d.y) * 56, 56.0f, 180.0f);
        sticker->SetSizeDelta({side, side});
    }
};

TIARA_REGISTER(BenchStickerFollower)
TIARA_REGISTER(BenchHandleTurner)

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

using bench::TempDir;

/// Min, median and max of a benchmark's runs as counters; a median over the goal is an error.
void Report(benchmark::State& state, std::vector<double> values, const std::string& unit, double goal) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    const double median = values.size() % 2 ? values[values.size() / 2]
                                            : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
    state.counters["min_" + unit] = values.front();
    state.counters["median_" + unit] = median;
    state.counters["max_" + unit] = values.back();
    if (median <= goal) return;
    char message[160];
    std::snprintf(message, sizeof message, "median %.1f %s (min %.1f, max %.1f) is over the goal of %.0f %s",
                  median, unit.c_str(), values.front(), values.back(), goal, unit.c_str());
    state.SkipWithError(message);
}

engine::Node* At(const std::string& path) {
    return engine::Engine::Get().FindPath(path);
}

/// The piece choice shows the first tiara: the frame measured was the workshop's.
bool TiarasShown() {
    const engine::Node* entry = At(std::string("Canvas/") + game::JewelryMakerManager::kPieces);
    const engine::Node* first = entry ? entry->Child(0) : nullptr;
    const auto* image = first ? first->GetComponent<engine::Image>() : nullptr;
    auto* workshop = game::JewelryMakerManager::Instance.Get();
    const auto* tiaras = workshop ? workshop->jewelryData.Pieces(game::JewelryType::Tiara) : nullptr;
    return image && tiaras && !tiaras->empty() && image->sprite.path == tiaras->front().shape;
}

void EnterWorkshop(benchmark::State& state, bool warm) {
    // As the map's tiara button does before it loads the workshop.
    const bench::RoomEntry workshop{"JewelryWorkshop",
                                    [] { game::ChosenJewelry::type = game::JewelryType::Tiara; }, TiarasShown,
                                    "the workshop did not show the tiaras"};
    Report(state, bench::TimeEntries(state, workshop, warm), "ms", warm ? 50 : 300);
}

void BM_EnterWorkshopWarm(benchmark::State& state) {
    EnterWorkshop(state, true);
}
void BM_EnterWorkshopCold(benchmark::State& state) {
    EnterWorkshop(state, false);
}

// --- a sticker dragged and turned ---------------------------------------------------------------

constexpr int kStickers = 20;
constexpr int kStrokeFrames = 60;

Vec2 CanvasPointOf(const engine::Node& node) {
    const engine::Camera& cam = engine::Camera::Main();
    return cam.ScreenToCanvas(cam.WorldToScreen(node.WorldPosition()));
}

/// A necklace mended, the big stone's menu open with 20 stickers on the stone, spread over it; the
/// last one (on top) is the one the finger works.
struct StoneWith20Stickers {
    fs::path dir = TempDir("stickers");
    std::optional<app::GameApp> game;
    engine::Node* stickers = nullptr;
    engine::Node* dragged = nullptr;

    explicit StoneWith20Stickers(bool real) {
        engine::Log::SetConsoleEnabled(false);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        auto options = app::ParseOptions({"--headless", "--fast", "--scene", "JewelryWorkshop", "--data-dir",
                                          (dir / "save").string(), "--ads", "off"},
                                         nullptr);
        game::ChosenJewelry::type = game::JewelryType::Necklace;
        game.emplace(*options);
        game->Init();
        engine::Prefs().SetInt(game::JewelryData::kTutorialShownKey, 1);
        game->RunFrames(2);
        using Manager = game::JewelryMakerManager;
        Manager* workshop = Manager::Instance.Get();
        if (!workshop) return;
        workshop->PieceTapped(0);
        workshop->RepairPhaseFinished();
        workshop->OpenMainStoneDecorationMenu();
        game->RunFrames(90);
        workshop->OpenMainStoneStickersSelectMenu();
        std::vector<std::size_t> unlocked;
        for (std::size_t i = 0; i < workshop->jewelryData.mainStoneStickers.size(); ++i)
            if (workshop->jewelryData.mainStoneStickers[i].unlocked) unlocked.push_back(i);
        for (int i = 0; i < kStickers && !unlocked.empty(); ++i)
            workshop->ChoiceTapped(Manager::Choice::MainStoneSticker,
                                   unlocked[std::size_t(i) % unlocked.size()]);
        game->RunFrames(2);
        stickers = workshop->mainStone ? workshop->mainStone->Find("Mask/Stickers") : nullptr;
        if (!stickers || stickers->ChildCount() != kStickers) return;
        // Spread over the stone, five by four (in the stone's units; the menu shows it larger); the record
        // follows, as a drag's end would leave it.
        for (int i = 0; i < kStickers; ++i) {
            engine::Node* s = stickers->Child(std::size_t(i));
            const Vec2 at{-40.0f + 20.0f * float(i % 5), -30.0f + 20.0f * float(i / 5)};
            s->SetAnchoredPosition(at);
            game::GlobalVariables::DecoratedMainStoneData.stickerPositions[std::size_t(i)] = at;
        }
        // Every sticker left alone long enough to be applied: what is measured is one sticker's work.
        game->RunFrames(300);
        dragged = stickers->Child(kStickers - 1);
        if (real) return;
        for (const auto& s : stickers->Children())
            if (auto* sticker = s->GetComponent<game::Sticker>()) sticker->SetEnabled(false);
        dragged->AddComponent<BenchStickerFollower>();
        if (engine::Node* rect = dragged->Find(game::Sticker::kControlRect)) rect->SetActive(true);
        if (engine::Node* handle = dragged->Find(game::Sticker::kResize)) {
            for (const auto& c : handle->Components())
                c->SetEnabled(false); // the wired call to the Sticker
            if (auto* image = handle->GetComponent<engine::Image>()) image->SetEnabled(true);
            handle->AddComponent<BenchHandleTurner>();
        }
    }
    ~StoneWith20Stickers() {
        if (game) game->Shutdown();
        game.reset();
        engine::ProcessState::ResetAll();
        engine::Log::SetConsoleEnabled(true);
        fs::remove_all(dir);
    }
    StoneWith20Stickers(const StoneWith20Stickers&) = delete;
    StoneWith20Stickers& operator=(const StoneWith20Stickers&) = delete;

    bool Ready() const { return dragged != nullptr; }
};

void DragAndTurn(benchmark::State& state, bool real) {
    StoneWith20Stickers b(real);
    if (!b.Ready()) {
        state.SkipWithError("the stone did not get its 20 stickers");
        return;
    }
    app::GameApp& game = *b.game;
    std::vector<double> us;
    us.reserve(1 << 20);
    const auto timed = [&](auto&& step) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        game.RunFrames(1);
        const auto t1 = std::chrono::steady_clock::now();
        if (us.size() < us.capacity())
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    };
    const Vec2 centre = CanvasPointOf(*b.stickers);
    int turned = 0;
    for (auto _ : state) {
        // The body: pressed, carried once round a small circle on the stone, let go.
        Vec2 from = CanvasPointOf(*b.dragged);
        timed([&] { game.PointerDown(from); });
        for (int f = 1; f <= kStrokeFrames; ++f) {
            const float t = 6.2831853f * float(f) / kStrokeFrames;
            timed([&] { game.PointerMove(centre + Vec2{50 * std::cos(t), 50 * std::sin(t)}); });
        }
        timed([&] { game.PointerUp(centre + Vec2{50, 0}); });
        // The corner handle: pressed, carried round the sticker's centre, let go.
        const engine::Node* handle = b.dragged->Find(game::Sticker::kResize);
        if (!handle || !handle->ActiveInHierarchy()) {
            state.SkipWithError("the sticker's corner handle is not shown");
            break;
        }
        from = CanvasPointOf(*handle);
        const Vec2 middle = CanvasPointOf(*b.dragged);
        const float reach = std::hypot(from.x - middle.x, from.y - middle.y);
        const float start = std::atan2(from.y - middle.y, from.x - middle.x);
        timed([&] { game.PointerDown(from); });
        for (int f = 1; f <= kStrokeFrames; ++f) {
            const float t = start + 3.1415927f * float(f) / kStrokeFrames;
            const float r = reach * (1.0f + 0.4f * std::sin(t));
            timed([&] { game.PointerMove(middle + Vec2{r * std::cos(t), r * std::sin(t)}); });
        }
        timed([&] { game.PointerUp(middle + Vec2{reach * std::cos(start + 3.1415927f), 0}); });
        if (b.dragged->WorldRotation() != 0) ++turned;
    }
    if (turned == 0) state.SkipWithError("the sticker was never turned");
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us.empty() ? 0 : us[std::size_t(double(us.size() - 1) * q)]; };
    state.counters["min_us"] = at(0);
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1);
    state.counters["frames"] = double(us.size());
    if (!real && at(0.99) > 300) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "p99 %.0f us (median %.0f, max %.0f) is over the goal of 300 us", at(0.99), at(0.5),
                      at(1));
        state.SkipWithError(message);
    }
}

void WorkshopDragTurn(benchmark::State& state) {
    DragAndTurn(state, true);
}
void EngineDragTurn(benchmark::State& state) {
    DragAndTurn(state, false);
}

BENCHMARK(BM_EnterWorkshopWarm)
    ->Name("EnterWorkshop/Warm")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(BM_EnterWorkshopCold)
    ->Name("EnterWorkshop/Cold")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK(WorkshopDragTurn)
    ->Name("Workshop/StickerDragTurn20")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(EngineDragTurn)->Name("Engine/StickerDragTurn20")->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return bench::OneCoreMain(argc, argv);
}
