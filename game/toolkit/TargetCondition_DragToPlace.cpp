#include "game/toolkit/TargetCondition_DragToPlace.h"

#include "engine/core/Log.h"

namespace game {

TIARA_REGISTER(TargetCondition_DragToPlace)

void TargetCondition_DragToPlace::Awake() {
    effectTriggerEnum = EEffectTriggerEnum::OnTouchEnter;
}

void TargetCondition_DragToPlace::TargetCondition() {
    // Every call: the tool switches the area off after the first completion.
    event_TargetDone.Invoke();
}

void TargetCondition_DragToPlace::TargetEffects_Start() {
    engine::Log::Info("TargetEffects_Start");
}

void TargetCondition_DragToPlace::TargetEffects_Stop() {
    engine::Log::Info("TargetEffects_Stop");
}

} // namespace game
