#pragma once
// A target whose picture a tool takes away step by step (a dent hammered flat, rust wiped off):
// each step takes `fadeAmount` thousandths of alpha; the first step after it is fully transparent
// hides the target and completes it. While a tool stays on it, the particles of its
// OtherBasicEffects (on its first child) play.

#include "engine/ui/Image.h"
#include "game/toolkit/TargetConditionBase.h"

namespace game {

class TargetCondition_FadeOut : public TargetConditionBase {
    TIARA_COMPONENT(TargetCondition_FadeOut)
public:
    /// Alpha lost per step, in thousandths.
    float fadeAmount = 50;
    engine::Ref<engine::Image> targetImage;
    bool targetDone = false;

    TargetCondition_FadeOut() { countTarget = true; }

    void Awake() override;
    void TargetCondition() override;
    void TargetEffects_Start() override;
    void TargetEffects_Stop() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_FadeOut>& t) {
        t.Base<TargetConditionBase>()
            .Field("fadeAmount", &TargetCondition_FadeOut::fadeAmount)
            .Field("targetImage", &TargetCondition_FadeOut::targetImage)
            .Field("targetDone", &TargetCondition_FadeOut::targetDone);
    }
};

} // namespace game
