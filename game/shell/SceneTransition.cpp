#include "game/shell/SceneTransition.h"

#include "engine/core/Find.h"
#include "game/ads/AdsManager.h"
#include "game/shell/EngineParts.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/SceneLoading.h"

namespace game {

engine::Routine SceneTransition::Run(engine::Ref<engine::Node> canvas, std::string scene,
                                     int* interstitialId) {
    if (engine::Node* c = canvas.Get())
        if (engine::Node* overlay = c->FindChild("Transition")) overlay->SetActive(true);
    co_await engine::Seconds(kCoverSeconds);
    if (CountInterstitial(*interstitialId)) *interstitialId = kUsedInterstitial;
    co_await engine::Seconds(kLoadSeconds);
    LoadSceneLogged(scene);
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
