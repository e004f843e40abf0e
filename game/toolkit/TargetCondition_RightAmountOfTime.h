#pragma once
// A target that is done when a tool leaves it after the right amount of work: more than `minTime`
// and less than `maxTime` seconds of staying (or of rubbing steps) in one visit. Leaving too late
// fires `event_TargetFail`, too early nothing; every visit starts from zero. `event_BecameGoodDone`
// and `event_BecameOverDone` fire during a visit when the window opens and when it closes.

#include "game/toolkit/ETargetDoneGood.h"
#include "game/toolkit/TargetConditionBase.h"

namespace game {

class TargetCondition_RightAmountOfTime : public TargetConditionBase {
    TIARA_COMPONENT(TargetCondition_RightAmountOfTime)
public:
    float minTime = 1;
    float maxTime = 2;
    engine::Event<> event_BecameGoodDone;
    engine::Event<> event_BecameOverDone;
    engine::Event<> event_TargetFail;
    float timer = 0;
    ETargetDoneGood tgd = ETargetDoneGood::UnderDone;
    bool goodDoneFlag = false;
    bool overDoneFlag = false;

    TargetCondition_RightAmountOfTime() { countTarget = true; }

    void Awake() override;
    void TargetCondition() override;
    void TargetEffects_Start() override;
    /// Delivers the visit's verdict and starts the next visit from zero.
    void TargetEffects_Stop() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_RightAmountOfTime>& t) {
        t.Base<TargetConditionBase>()
            .Field("minTime", &TargetCondition_RightAmountOfTime::minTime)
            .Field("maxTime", &TargetCondition_RightAmountOfTime::maxTime)
            .Field("event_BecameGoodDone", &TargetCondition_RightAmountOfTime::event_BecameGoodDone)
            .Field("event_BecameOverDone", &TargetCondition_RightAmountOfTime::event_BecameOverDone)
            .Field("event_TargetFail", &TargetCondition_RightAmountOfTime::event_TargetFail)
            .Field("timer", &TargetCondition_RightAmountOfTime::timer)
            .Field("tgd", &TargetCondition_RightAmountOfTime::tgd)
            .Field("goodDoneFlag", &TargetCondition_RightAmountOfTime::goodDoneFlag)
            .Field("overDoneFlag", &TargetCondition_RightAmountOfTime::overDoneFlag);
    }
};

} // namespace game
