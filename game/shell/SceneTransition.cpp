#include "game/shell/SceneTransition.h"

#include "engine/core/Find.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsManager.h"
#include "game/shell/EngineParts.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/SceneLoading.h"

namespace game {

namespace {
engine::Node* OverlayOf(const engine::Ref<engine::Node>& canvas) {
    engine::Node* c = canvas.Get();
    return c ? c->FindChild(SceneTransition::kOverlay) : nullptr;
}

void SetTakesTaps(engine::Node* overlay, bool takes) {
    if (auto* group = overlay->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = takes;
}
} // namespace

engine::Routine SceneTransition::Run(engine::Ref<engine::Node> canvas, std::string scene,
                                     int* interstitialId) {
    if (engine::Node* overlay = OverlayOf(canvas)) {
        SetTakesTaps(overlay, true);
        overlay->SetActive(true);
    }
    co_await engine::Seconds(kCoverSeconds);
    if (CountInterstitial(*interstitialId)) *interstitialId = kUsedInterstitial;
    co_await engine::Seconds(kLoadSeconds);
    LoadSceneLogged(scene);
    // A load that happens ends this routine with its scene. Still here a frame later, the load was
    // refused (unknown name) or failed to read (logged where it failed): the player stays where she
    // is, and the overlay gets out of her way.
    co_await engine::NextFrame();
    Uncover(canvas.Get());
}

void SceneTransition::Uncover(engine::Node* canvas) {
    engine::Node* overlay = canvas ? canvas->FindChild(kOverlay) : nullptr;
    if (!overlay || !overlay->ActiveSelf()) return;
    // Taps reach the scene at once, while the overlay fades out; its reveal hides it at the end.
    SetTakesTaps(overlay, false);
    auto* animator = overlay->GetComponent<Animator>();
    if (animator && animator->Controller() && animator->Controller()->FindState(kRevealState) >= 0)
        animator->Play(kRevealState);
    else
        overlay->SetActive(false);
}

bool SceneTransition::CountInterstitial(int interstitialId) {
    if (interstitialId != kContestInterstitial && interstitialId != kMapInterstitial) return false;
    int& counter = interstitialId == kContestInterstitial ? GlobalVariables::checkInterstitalTimesCalled
                                                          : GlobalVariables::mapIntersttiialTimesCalled;
    ++counter;
    if (counter % 2 == 0)
        if (auto* ads = engine::FindFirst<AdsManager>()) ads->ShowInterstitial();
    return true;
}

void SceneTransition::ShowLoadingPanel(engine::Node* canvas) {
    engine::Node* loading = canvas ? canvas->FindChild("LoadingMenu") : nullptr;
    if (!loading) return;
    loading->SetActive(true);
    if (engine::Node* holder = loading->Find("AnimationHolder"))
        if (auto* animator = holder->GetComponent<Animator>()) animator->Play("Arriving");
}

} // namespace game
