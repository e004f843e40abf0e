/*
 * Raises the alpha of the Image found in Awake by a fixed amount per TargetCondition call; the
 * first call that finds it at 1 or more closes the target and fires event_TargetDone.
 */
#include "game/toolkit/TargetCondition_FadeIn.h"

#include "engine/core/Log.h"
#include "game/toolkit/ToolkitLog.h"

namespace game {

TIARA_REGISTER(TargetCondition_FadeIn)

void TargetCondition_FadeIn::Awake() {
    targetImage = GetComponent<engine::Image>();
    if (!targetImage) engine::Log::Error(Where() + ": Image component is missing!");
}

void TargetCondition_FadeIn::TargetCondition() {
    if (targetDone) return;
    engine::Image* image = targetImage.Get();
    if (!image) return;
    // With the default 50 a call adds 0.05, so an image starting at 0.5 needs about ten.
    if (image->color.a < 1) {
        image->color.a += fadeAmount / 1000;
        return;
    }
    toolkit::Write(engine::LogLevel::Info, "Aplha limit reached: ", image->color.a);
    targetDone = true;
    DisableOwnArea();
    event_TargetDone.Invoke();
}

void TargetCondition_FadeIn::TargetEffects_Start() {
    engine::Log::Info("TargetEffects_Start");
}

void TargetCondition_FadeIn::TargetEffects_Stop() {
    engine::Log::Info("TargetEffects_Stop");
}

} // namespace game
