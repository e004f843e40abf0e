#pragma once
// A target that is done after `periodOfTime` seconds of a tool's work on it (staying, or rubbing
// steps). The time adds up over several visits and is never reset; the first step after it has
// reached the period completes the target.

#include "game/toolkit/TargetConditionBase.h"

namespace game {

class TargetCondition_FinishAfterPeriodOfTime : public TargetConditionBase {
    TIARA_COMPONENT(TargetCondition_FinishAfterPeriodOfTime)
public:
    float periodOfTime = 1;
    float timer = 0;
    bool targetDone = false;

    TargetCondition_FinishAfterPeriodOfTime() { countTarget = true; }

    void Awake() override;
    void TargetCondition() override;
    void TargetEffects_Start() override;
    void TargetEffects_Stop() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_FinishAfterPeriodOfTime>& t) {
        t.Base<TargetConditionBase>()
            .Field("periodOfTime", &TargetCondition_FinishAfterPeriodOfTime::periodOfTime)
            .Field("timer", &TargetCondition_FinishAfterPeriodOfTime::timer)
            .Field("targetDone", &TargetCondition_FinishAfterPeriodOfTime::targetDone);
    }
};

} // namespace game
