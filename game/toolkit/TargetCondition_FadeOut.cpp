/*
 * Lowers the alpha of the Image found in Awake by a fixed amount per TargetCondition call, then
 * hides the image's node and announces completion; particles run between TargetEffects_Start and
 * TargetEffects_Stop.
 */
#include "game/toolkit/TargetCondition_FadeOut.h"

#include "engine/core/Log.h"
#include "game/toolkit/OtherBasicEffects.h"
#include "game/toolkit/ToolkitLog.h"

namespace game {

TIARA_REGISTER(TargetCondition_FadeOut)

void TargetCondition_FadeOut::Awake() {
    targetImage = GetComponent<engine::Image>();
    if (!targetImage) engine::Log::Error(Where() + ": Image component is missing!");
}

void TargetCondition_FadeOut::TargetCondition() {
    if (targetDone) return;
    engine::Image* image = targetImage.Get();
    if (!image) return;
    if (image->color.a > 0) {
        image->color.a -= fadeAmount / 1000;
        return;
    }
    toolkit::Write(engine::LogLevel::Info, "Aplha limit reached: ", image->color.a);
    // Set before the node is hidden and the event fires, so a listener that leads back into this
    // method returns at the first check instead of completing the target twice.
    targetDone = true;
    if (engine::Node* shown = image->GetNode()) shown->SetActive(false);
    event_TargetDone.Invoke();
    DisableOwnArea();
}

void TargetCondition_FadeOut::TargetEffects_Start() {
    if (auto* effects = GetComponent<OtherBasicEffects>()) effects->PlayParticles();
    engine::Log::Info("TargetEffects_Start");
}

void TargetCondition_FadeOut::TargetEffects_Stop() {
    engine::Log::Info("TargetEffects_Stop");
    if (auto* effects = GetComponent<OtherBasicEffects>()) effects->StopParticles();
}

} // namespace game
