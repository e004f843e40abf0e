/*
 * Prepares the splash scene and then hands over to a routine that fills the bar and loads the next
 * scene. The routine runs on its own progress number, so a missing bar image or ads manager does
 * not hold the player here.
 */
#include "game/shell/SplashScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/ads/AdsManager.h"
#include "game/shell/Rate.h"
#include "game/shell/SceneLoading.h"

namespace game {

void SplashScene::Start() {
    sceneToLoad = "HomeScene";
    engine::Node* bar = engine::Engine::Get().Find("ProgressBar");
    progressBar = bar ? bar->GetComponent<engine::Image>() : nullptr;
    if (!progressBar)
        engine::Log::Error("SplashScene: there is no 'ProgressBar' image on the scene; the bar stays hidden");

    appStartedNumber = Rate::CountStart();

    if (auto* ads = engine::FindFirst<AdsManager>()) ads->Initialize();
    StartRoutine(Fill());
}

engine::Routine SplashScene::Fill() {
    // The test is made in double precision on the float sum, so twenty steps of 0.05 end the fill.
    while (static_cast<double>(myProgress) < 0.99) {
        // After nineteen steps from 0 the sum is near 0.95, still under the limit; the twentieth
        // brings it to about 1. Starting from 0.5 would leave ten steps.
        myProgress += 0.05f;
        if (progressBar) progressBar->SetFillAmount(myProgress);
        co_await engine::Seconds(0.05f);
    }
    LoadSceneLogged(sceneToLoad);
}

} // namespace game

TIARA_REGISTER(game::SplashScene)
