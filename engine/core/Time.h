#pragma once
// Time as the game sees it. The engine advances it once per frame with the frame's length; headless
// runs pass a fixed length (1/60 s unless told otherwise), so every run of a test sees the same
// clock. "Real" time is the unscaled sum of frame lengths, which time scale does not touch.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    /// Scaled length of the current frame (inside FixedUpdate: the physics step).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    /// Scaled game time at the start of this frame.
    static double GameTime();
    /// Game time of the current physics step.
    static double FixedTime();
    /// Unscaled seconds since start-up.
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static std::uint64_t FixedStepCount();
    static bool InFixedStep();

    /// Back to the start-up state (a new game in the same process).
    static void Reset();

private:
    friend class Engine;
    static void BeginFrame(float unscaledDt);
    static void BeginFixedStep();
    static void EndFixedStep();
};

} // namespace engine
