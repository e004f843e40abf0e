#pragma once
// Shared pieces of the engine tests: one trace that test components write their calls into, and a
// fixture owning a fresh engine whose frames are marked in the trace ("-- 3" opens frame 3).

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
inline void Record(std::string line) {
    Trace().push_back(std::move(line));
}

/// The trace lines that start with `prefix`, in order (one component's view of the frames).
inline std::vector<std::string> TraceOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Trace())
        if (line.rfind(prefix, 0) == 0 || line.rfind("-- ", 0) == 0) out.push_back(line);
    return out;
}

/// Counts every destruction; a routine keeps one as a local to show its frame was destroyed.
struct DestructionCounter {
    explicit DestructionCounter(int& counter) : counter(&counter) {}
    DestructionCounter(const DestructionCounter&) = delete;
    DestructionCounter& operator=(const DestructionCounter&) = delete;
    ~DestructionCounter() { ++*counter; }
    int* counter;
};

class EngineTest : public testing::Test {
protected:
    EngineTest() {
        engine::Time::Reset();
        Trace().clear();
        engine::Log::SetConsoleEnabled(false);
        eng = std::make_unique<engine::Engine>();
    }
    ~EngineTest() override {
        eng.reset();
        engine::Time::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::Engine& Eng() { return *eng; }

    /// Runs `count` frames, each opened by a "-- N" line in the trace (N = the frame's number).
    void Frames(int count = 1, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            Record("-- " + std::to_string(engine::Time::FrameCount() + 1));
            eng->Frame(dt);
        }
    }

    /// A scene that is not live yet: its components wake when it replaces the active scene.
    static std::unique_ptr<engine::Scene> NewScene(const std::string& name = "Test") {
        return std::make_unique<engine::Scene>(name);
    }

    // Destruction counts for routine locals; they outlive the engine, whose teardown ends routines.
    int destroyed = 0;
    int destroyedB = 0;
    int destroyedC = 0;
    std::unique_ptr<engine::Engine> eng;
};

} // namespace enginetest
