/*
 * Adds one fixed physics step to timer per TargetCondition call until periodOfTime is reached; the
 * next call sets targetDone and fires event_TargetDone.
 */
#include "game/toolkit/TargetCondition_FinishAfterPeriodOfTime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/toolkit/ToolkitLog.h"

namespace game {

TIARA_REGISTER(TargetCondition_FinishAfterPeriodOfTime)

void TargetCondition_FinishAfterPeriodOfTime::Awake() {
    RequireRepeatedSteps(kTypeName);
}

void TargetCondition_FinishAfterPeriodOfTime::TargetCondition() {
    if (targetDone) return;
    // With a step of 0.02 s, a period of 1 takes about fifty calls; a period of 0 completes on the
    // first.
    if (timer < periodOfTime) {
        timer += engine::Time::FixedDeltaTime();
        toolkit::Write(engine::LogLevel::Debug, "Object: ", GetNode()->Name(), "Timer: ", timer);
        return;
    }
    targetDone = true;
    event_TargetDone.Invoke();
}

void TargetCondition_FinishAfterPeriodOfTime::TargetEffects_Start() {
    engine::Log::Info("TargetEffects_Start");
}

void TargetCondition_FinishAfterPeriodOfTime::TargetEffects_Stop() {
    engine::Log::Info("TargetEffects_Stop");
}

} // namespace game
