// A tool dragged by a finger across a picture with 200 target areas, 20 of them on its way: the
// press, pointer moves routed to the tool's drag handler, the trigger world stepped with its
// enters, stays and exits, and the routines that resume at the physics step. One frame of 1/60 s
// (a physics step in most frames), measured whole, headless and without drawing. Run on one core,
// release build: `taskset -c 2 build/release/bin/bench_toolkit`.
//
//   Engine/DragAcross200Areas     the engine's share: the same frames with a bare drag handler on
//                                 the tool and no conditions on the areas   <= 0.2 ms p99, 0 allocations
//   Toolkit/DragAcross200Areas    the real ItemDrag and target conditions (staying and rubbing
//                                 kinds), the game's log switched off: what the toolkit adds
//
// Heap allocations are counted by the global operator new below; frames are timed one by one.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/toolkit/ItemDrag.h"
#include "game/toolkit/TargetCondition_FinishAfterPeriodOfTime.h"
#include "game/toolkit/TargetCondition_RightAmountOfTime.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The counting operator new below pairs malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::uint64_t> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

/// The least a dragged thing does: it follows the finger, held above it as a tool is.
class BenchDragFollower : public engine::Component, public engine::IDragHandler {
    TIARA_COMPONENT(BenchDragFollower)
public:
    void OnDrag(const engine::PointerEvent& e) override {
        GetNode()->SetWorldPosition(e.worldPosition + engine::Vec2{0, game::ItemDrag::kHeldAboveFinger});
    }
};
TIARA_REGISTER(BenchDragFollower)

namespace {

using engine::Vec2;

constexpr int kAreas = 200;
constexpr int kColumns = 20;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSweepRow = 4; // the row of areas the tool crosses
constexpr int kSweepFrames = 120;

/// Routes the queued pointer events in the frame's input step, as the platform does.
class InputPump final : public engine::EngineSystem {
public:
    void DispatchInput() override { engine::Input::Get().Dispatch(); }
};

struct Bench {
    engine::Engine engine;
    engine::PhysicsSystem physics{engine};
    InputPump input;
    engine::Node* tool = nullptr;
    int frame = 0;

    explicit Bench(bool toolkit) {
        engine::Log::SetConsoleEnabled(false);
        // As a shipped game does (GlobalVariables.DisableLog): the toolkit writes no lines.
        engine::Log::SetEnabled(false);
        engine::Time::Reset();
        engine::Input::Get().Reset();
        engine.AddSystem(&input);
        engine::Node* canvas = engine.ActiveScene().AddRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* limit = canvas->AddChild("TopLimit");
        limit->SetHasRect(true);
        limit->SetAnchoredPosition({0, 500});
        engine::Node* picture = canvas->AddChild("Picture");
        std::vector<engine::Ref<engine::Collider2D>> areas;
        for (int i = 0; i < kAreas; ++i) {
            engine::Node* t = picture->AddChild("Area" + std::to_string(i));
            t->SetLocalPosition(
                {-855.0f + 90.0f * float(i % kColumns), -450.0f + 100.0f * float(i / kColumns)});
            auto* box = t->AddComponent<engine::BoxCollider2D>();
            box->size = {60, 40};
            box->isTrigger = true;
            areas.emplace_back(box);
            if (!toolkit) continue;
            // Every area is a target that never finishes, half met by staying, half by rubbing.
            const auto kind =
                i % 2 == 0 ? game::EEffectTriggerEnum::OnTouchStay : game::EEffectTriggerEnum::OnRub;
            if (i % 4 < 2) {
                auto* c = t->AddComponent<game::TargetCondition_FinishAfterPeriodOfTime>();
                c->effectTriggerEnum = kind;
                c->periodOfTime = 1e9f;
            } else {
                auto* c = t->AddComponent<game::TargetCondition_RightAmountOfTime>();
                c->effectTriggerEnum = kind;
                c->minTime = 1e9f;
                c->maxTime = 2e9f;
            }
        }
        tool = canvas->AddChild("Tool");
        tool->SetHasRect(true);
        tool->SetSizeDelta({120, 120});
        tool->AddComponent<engine::Image>();
        auto* area = tool->AddComponent<engine::CircleCollider2D>();
        area->radius = 40;
        area->isTrigger = true;
        tool->AddComponent<engine::Rigidbody2D>();
        if (toolkit) {
            auto* drag = tool->AddComponent<game::ItemDrag>();
            drag->targets = areas;
            drag->targetsToBeDone = kAreas + 1;
        } else {
            tool->AddComponent<BenchDragFollower>();
        }
        tool->SetWorldPosition(Finger(0) + Vec2{0, game::ItemDrag::kHeldAboveFinger});
        engine.Frame(kFrame); // Start
        engine::Input::InjectPointerDown(Screen(tool->WorldPosition()));
        engine.Frame(kFrame);
    }
    ~Bench() {
        engine::Input::InjectPointerUp(engine::Input::PointerPosition(0));
        engine.Frame(kFrame);
        engine.RemoveSystem(&input);
        engine::Input::Get().Reset();
        engine::Log::SetEnabled(true);
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    static Vec2 Screen(Vec2 world) { return engine::Camera::Main().WorldToScreen(world); }
    /// The finger sweeps to and fro along one row of areas, 17 world units in two seconds.
    static Vec2 Finger(int at) {
        const int phase = at % (2 * kSweepFrames);
        const float t = float(phase < kSweepFrames ? phase : 2 * kSweepFrames - phase) / kSweepFrames;
        const float rowY = (-450.0f + 100.0f * kSweepRow) / engine::Camera::kCanvasUnitsPerWorldUnit;
        return {-8.5f + 17.0f * t, rowY - game::ItemDrag::kHeldAboveFinger};
    }
    void Frame() {
        engine::Input::InjectPointerMove(Screen(Finger(++frame)));
        engine.Frame(kFrame);
    }
};

void DragAcross(benchmark::State& state, bool toolkit) {
    Bench b(toolkit);
    // One whole sweep first, so the frames measured are the ones of a drag that has settled.
    for (int i = 0; i < 2 * kSweepFrames; ++i)
        b.Frame();
    std::vector<double> samples;
    samples.reserve(1 << 20);
    std::size_t touched = 0, mostTouching = 0;
    const std::uint64_t before = allocations.load();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        b.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity())
            samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++frames;
        const std::size_t now = b.physics.TouchingCount();
        touched += now;
        mostTouching = std::max(mostTouching, now);
    }
    const std::uint64_t allocs = allocations.load() - before;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples.empty() ? 0 : samples[std::size_t(double(samples.size() - 1) * q)];
    };
    state.counters["min_us"] = at(0);
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1);
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.counters["touching_avg"] = frames ? double(touched) / double(frames) : 0;
    state.counters["touching_max"] = double(mostTouching);
    state.counters["bodies"] = double(b.physics.BodyCount());
}

void EngineDrag(benchmark::State& state) {
    DragAcross(state, false);
}
BENCHMARK(EngineDrag)->Name("Engine/DragAcross200Areas")->Unit(benchmark::kMicrosecond);

void ToolkitDrag(benchmark::State& state) {
    DragAcross(state, true);
}
BENCHMARK(ToolkitDrag)->Name("Toolkit/DragAcross200Areas")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
