/*
 * Times one visit of a tool: TargetCondition adds up the steps and moves tgd on as minTime and
 * maxTime are passed, and TargetEffects_Stop turns the final tgd into success, failure or nothing
 * before clearing it.
 */
#include "game/toolkit/TargetCondition_RightAmountOfTime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/toolkit/ToolkitLog.h"

namespace game {

TIARA_REGISTER(TargetCondition_RightAmountOfTime)

void TargetCondition_RightAmountOfTime::Awake() {
    timer = 0;
    tgd = ETargetDoneGood::UnderDone;
    RequireRepeatedSteps(kTypeName);
}

void TargetCondition_RightAmountOfTime::TargetCondition() {
    timer += engine::Time::FixedDeltaTime();
    toolkit::Write(engine::LogLevel::Debug, "Right Amount timer: ", timer);
    // With limits 1 and 2, a timer of 1.5 is good and 2 is already overdone; a timer equal to
    // minTime is still underdone.
    if (timer < maxTime) {
        if (timer > minTime && !goodDoneFlag) {
            toolkit::Write(engine::LogLevel::Info, "GoodDoned", timer);
            tgd = ETargetDoneGood::DoneGood;
            goodDoneFlag = true;
            event_BecameGoodDone.Invoke();
        }
    } else if (!overDoneFlag) {
        toolkit::Write(engine::LogLevel::Info, "OverDone", timer);
        tgd = ETargetDoneGood::OverDone;
        overDoneFlag = true;
        event_BecameOverDone.Invoke();
    }
}

void TargetCondition_RightAmountOfTime::TargetEffects_Start() {
    engine::Log::Info("TargetEffects_Start");
}

void TargetCondition_RightAmountOfTime::TargetEffects_Stop() {
    switch (tgd) {
    case ETargetDoneGood::OverDone:
        event_TargetFail.Invoke();
        break;
    case ETargetDoneGood::DoneGood:
        // The tool is still connected while it leaves, so this completion reaches it and counts.
        event_TargetDone.Invoke();
        break;
    case ETargetDoneGood::UnderDone:
        break;
    }
    // Cleared only after the switch has read tgd. Flags left set would silence the next visit's
    // events.
    timer = 0;
    tgd = ETargetDoneGood::UnderDone;
    goodDoneFlag = false;
    overDoneFlag = false;
}

} // namespace game
