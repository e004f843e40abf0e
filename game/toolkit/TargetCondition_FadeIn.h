#pragma once
// A target whose picture a tool brings in step by step (a weld seam appearing): each step adds
// `fadeAmount` thousandths of alpha; the first step after it is fully opaque completes it.

#include "engine/ui/Image.h"
#include "game/toolkit/TargetConditionBase.h"

namespace game {

class TargetCondition_FadeIn : public TargetConditionBase {
    TIARA_COMPONENT(TargetCondition_FadeIn)
public:
    /// Alpha gained per step, in thousandths.
    float fadeAmount = 50;
    engine::Ref<engine::Image> targetImage;
    bool targetDone = false;

    TargetCondition_FadeIn() { countTarget = true; }

    void Awake() override;
    void TargetCondition() override;
    void TargetEffects_Start() override;
    void TargetEffects_Stop() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_FadeIn>& t) {
        t.Base<TargetConditionBase>()
            .Field("fadeAmount", &TargetCondition_FadeIn::fadeAmount)
            .Field("targetImage", &TargetCondition_FadeIn::targetImage)
            .Field("targetDone", &TargetCondition_FadeIn::targetDone);
    }
};

} // namespace game
