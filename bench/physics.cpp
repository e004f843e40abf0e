// The cost of one physics step of the trigger world, the way a workshop uses it: 200 trigger areas
// laid out on a canvas (boxes and circles on UI nodes, 108 canvas units per world unit), of which
// some are tools dragged across the others every step, each tool with a handler that hears its
// enters, stays and exits. A step covers moving the bodies to their nodes, Box2D's step and the
// dispatch of the notifications. The argument is the number of moving areas.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

/// Counts what a tool hears, as a tool's handler would look at each notification.
class BenchTriggerCounter : public engine::Component, public engine::TriggerHandler {
    TIARA_COMPONENT(BenchTriggerCounter)
public:
    long enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter2D(engine::Collider2D* other) override { enters += other != nullptr; }
    void OnTriggerStay2D(engine::Collider2D* other) override { stays += other != nullptr; }
    void OnTriggerExit2D(engine::Collider2D* other) override { exits += other != nullptr; }
};
TIARA_REGISTER(BenchTriggerCounter)

namespace {

constexpr int kAreas = 200;

struct Workshop {
    engine::Engine engine;
    engine::PhysicsSystem physics{engine};
    std::vector<engine::Node*> movers;
    std::vector<BenchTriggerCounter*> counters;
    int step = 0;

    explicit Workshop(int moving) {
        engine::Log::SetConsoleEnabled(false);
        engine::Time::Reset();
        engine::Node* canvas = engine.ActiveScene().AddRoot("Canvas");
        canvas->SetLocalScale({1.0f / 108, 1.0f / 108});
        // Still areas: ten pieces of targets in a grid over the 1920 x 1080 canvas.
        const int still = kAreas - moving;
        for (int i = 0; i < still; ++i) {
            engine::Node* piece = canvas->Find("Piece" + std::to_string(i % 10));
            if (!piece) piece = canvas->AddChild("Piece" + std::to_string(i % 10));
            engine::Node* t = piece->AddChild("Target" + std::to_string(i));
            t->SetLocalPosition({-900.0f + 90.0f * float(i % 20), -500.0f + 100.0f * float(i / 20)});
            if (i % 2 == 0) {
                auto* box = t->AddComponent<engine::BoxCollider2D>();
                box->size = {60, 40};
                box->isTrigger = true;
            } else {
                auto* circle = t->AddComponent<engine::CircleCollider2D>();
                circle->radius = 25;
                circle->isTrigger = true;
            }
        }
        for (int i = 0; i < moving; ++i) {
            engine::Node* tool = canvas->AddChild("Tool" + std::to_string(i));
            auto* area = tool->AddComponent<engine::CircleCollider2D>();
            area->radius = 40;
            tool->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
            counters.push_back(tool->AddComponent<BenchTriggerCounter>());
            movers.push_back(tool);
        }
        Move();
        physics.PhysicsStep(); // bodies made, first contacts found
    }

    /// Every tool sweeps across the canvas on its own line, as a finger drags it.
    void Move() {
        ++step;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float phase = float(step) * 0.02f + float(i) * 0.7f;
            movers[i]->SetLocalPosition({900.0f * std::sin(phase), -500.0f + 50.0f * float(i % 21)});
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Workshop w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Move();
        w.physics.PhysicsStep();
    }
    long enters = 0, stays = 0, exits = 0;
    for (auto* c : w.counters) {
        enters += c->enters;
        stays += c->stays;
        exits += c->exits;
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["bodies"] = static_cast<double>(w.physics.BodyCount());
    state.counters["touching"] = static_cast<double>(w.physics.TouchingCount());
    state.counters["enters/step"] = static_cast<double>(enters) / steps;
    state.counters["stays/step"] = static_cast<double>(stays) / steps;
    state.counters["exits/step"] = static_cast<double>(exits) / steps;
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same step inside a whole engine frame (FixedUpdate pass, routines), one step a frame.
void BM_FrameWithOneStep(benchmark::State& state) {
    Workshop w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Move();
        w.engine.Frame(engine::Time::kFixedDeltaTime);
    }
}
BENCHMARK(BM_FrameWithOneStep)->Arg(20)->Unit(benchmark::kMicrosecond);

// Switching a tool off and on again (a finished tool, then EnableItem): bodies go and come back.
void BM_ToolOffAndOn(benchmark::State& state) {
    Workshop w(20);
    auto* body = w.movers[0]->GetComponent<engine::Rigidbody2D>();
    for (auto _ : state) {
        body->simulated = !body->simulated;
        w.Move();
        w.physics.PhysicsStep();
    }
}
BENCHMARK(BM_ToolOffAndOn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
