#pragma once
// A target that is done the moment a tool touches it (a stone set into its place): whatever the
// editor set, it is met on touching.

#include "game/toolkit/TargetConditionBase.h"

namespace game {

class TargetCondition_DragToPlace : public TargetConditionBase {
    TIARA_COMPONENT(TargetCondition_DragToPlace)
public:
    TargetCondition_DragToPlace() { countTarget = true; }

    void Awake() override;
    void TargetCondition() override;
    void TargetEffects_Start() override;
    void TargetEffects_Stop() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_DragToPlace>& t) {
        t.Base<TargetConditionBase>();
    }
};

} // namespace game
