/*
 * Keeps one file-local clock state, which the getters read and the private begin and end calls
 * advance. BeginFrame moves scaled and unscaled time together. BeginFixedStep and EndFixedStep
 * bracket a physics step, and between them DeltaTime and GameTime answer from the fixed clock
 * instead of the frame clock.
 */
#include "engine/core/Time.h"

namespace engine {

namespace {
struct TimeState {
    float dt = 0;
    float unscaledDt = 0;
    double gameTime = 0;
    double fixedTime = 0;
    double realTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedSteps = 0;
    bool inFixed = false;
};
TimeState state;
} // namespace

float Time::DeltaTime() {
    return state.inFixed ? kFixedDeltaTime : state.dt;
}
float Time::UnscaledDeltaTime() {
    return state.unscaledDt;
}
double Time::GameTime() {
    return state.inFixed ? state.fixedTime : state.gameTime;
}
double Time::FixedTime() {
    return state.fixedTime;
}
double Time::RealTime() {
    return state.realTime;
}
float Time::TimeScale() {
    return state.timeScale;
}
void Time::SetTimeScale(float scale) {
    state.timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::FrameCount() {
    return state.frameCount;
}
std::uint64_t Time::FixedStepCount() {
    return state.fixedSteps;
}
bool Time::InFixedStep() {
    return state.inFixed;
}
void Time::Reset() {
    state = TimeState{};
}

void Time::BeginFrame(float unscaledDt) {
    state.unscaledDt = unscaledDt;
    // The scale is applied once per frame, so a SetTimeScale call made mid-frame first shows in
    // the next frame's dt.
    state.dt = unscaledDt * state.timeScale;
    state.gameTime += state.dt;
    state.realTime += unscaledDt;
    ++state.frameCount;
}

void Time::BeginFixedStep() {
    state.inFixed = true;
    // Advances before the step runs, so the first step after a reset sees 0.02, not 0.
    state.fixedTime += kFixedDeltaTime;
    ++state.fixedSteps;
}

void Time::EndFixedStep() {
    state.inFixed = false;
}

} // namespace engine
