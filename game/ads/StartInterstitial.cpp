/*
 * Drives the start ad from request to close. Half a second after the start, Begin creates the
 * interstitial, subscribes to its events and asks for it, while Update pumps the SDK. An answer to
 * the request, good or bad, hurries the intro's bar, and the intro then calls Show or FinishStart.
 * Closing the ad during the start sequence leads to FinishStart as well.
 */
#include "game/ads/StartInterstitial.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FakeLoading.h"
#include "game/ads/StartInterstitialIntro.h"

namespace game {

void StartInterstitial::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
}

void StartInterstitial::Start() {
    StartRoutine(Begin());
}

void StartInterstitial::Update() {
    AdsSdk::Pump();
}

engine::Routine StartInterstitial::Begin() {
    co_await engine::Seconds(0.5f);
    auto* ads = engine::FindFirst<AdsManager>();
    if (!ads) {
        engine::Log::Error(
            "StartInterstitial: there is no AdsManager to take the identifiers from; no start interstitial");
        co_return;
    }
    AdsSdk& sdk = AdsSdk::Current();
    sdk.Initialize(ads->adsAppId);
    startInterstitial = sdk.CreateInterstitial(ads->startInterstitialUnitId);
    // The SDK keeps the callback, so it holds a Ref and checks it on every event instead of
    // capturing a raw this.
    engine::Ref<StartInterstitial> self = this;
    sdk.Subscribe(startInterstitial, [self](const AdEvent& e) {
        if (StartInterstitial* s = self.Get()) s->OnEvent(e);
    });
    // The load is asked for after subscribing, so that its answer finds a listener.
    sdk.Load(startInterstitial, request);
}

void StartInterstitial::OnEvent(const AdEvent& e) {
    StartInterstitialIntro* intro = StartInterstitialIntro::Current();
    switch (e.type) {
    case AdEventType::Loaded:
        engine::Log::Info("START INTERSTITIAL AD LOADED: ");
        adLoaded = true;
        if (appStart && intro) intro->SpeedUp();
        break;
    case AdEventType::FailedToLoad:
        engine::Log::Info("START INTERSTITIAL AD FAILED TO LOAD");
        // A failure hurries the bar too. adLoaded is not set here, so there is no ad to wait for.
        if (appStart && intro) intro->SpeedUp();
        break;
    case AdEventType::Opened:
        engine::Log::Info("START INTERSTITIAL AD OPENED! Displayed i to");
        break;
    case AdEventType::Closed:
        engine::Log::Info("START INTERSTITIAL AD CLOSED!!");
        adLoaded = false;
        // After the start sequence, the empty message makes the overlay hide at once, without its
        // usual delay.
        if (appStart)
            FinishStart();
        else if (auto* f = engine::FindFirst<FakeLoading>())
            f->SetShowFakeLoading("");
        break;
    case AdEventType::LeftApplication:
        AdsSdk::Current().Destroy(startInterstitial);
        // Zero means there is no ad, which makes a later Show return at once.
        startInterstitial = 0;
        break;
    default:
        break;
    }
}

void StartInterstitial::Show() {
    if (!appStart || !startInterstitial) return;
    engine::Log::Info("START INTERSTITIAL PUSHTEN");
    AdsSdk::Current().Show(startInterstitial);
}

// Static, so the intro can end the start sequence even when no StartInterstitial object is found.
// Both flags change before the load is requested, so an event arriving from then on is no longer
// treated as part of the start.
void StartInterstitial::FinishStart() {
    FakeLoading::showFakeLoading = true;
    appStart = false;
    // As every scene load of the game, it never fails toward its caller: a refusal is logged.
    std::optional<std::string> refused = engine::SceneManager::Exists()
                                             ? engine::SceneManager::Get().LoadScene("Splash")
                                             : std::optional<std::string>("no scene manager is running");
    if (refused) engine::Log::Error("Can't load scene: " + *refused);
}

} // namespace game

TIARA_REGISTER(game::StartInterstitial)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] { game::StartInterstitial::appStart = true; })
