/*
 * Fills the intro's bar and then decides how the start sequence ends. Start launches Bar, which
 * follows the clock until SpeedUp switches it to a fixed amount per frame. When the bar is full or
 * the time is over, HandleStartInterstitial shows the ad if adLoaded is set, and otherwise goes on
 * to "Splash".
 */
#include "game/ads/StartInterstitialIntro.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "game/ads/StartInterstitial.h"

namespace game {

namespace {
engine::Ref<StartInterstitialIntro> current;
} // namespace

StartInterstitialIntro* StartInterstitialIntro::Current() {
    return current.Get();
}

void StartInterstitialIntro::Awake() {
    current = this;
}

void StartInterstitialIntro::OnDestroy() {
    // Reset only if it still points here: another intro may have taken the place in its own Awake.
    if (current.Get() == this) current.Reset();
}

void StartInterstitialIntro::Start() {
    speedupStep = 0.017f;
    StartRoutine(Bar());
}

void StartInterstitialIntro::SpeedUp() {
    speedUp = true;
    step = speedupStep;
}

engine::Routine StartInterstitialIntro::Bar() {
    co_await engine::Seconds(0.2f);
    const double startTime = engine::Time::GameTime();
    while (true) {
        const double elapsed = engine::Time::GameTime() - startTime;
        if (elapsed > timeout || stopTimer) {
            if (progressBar) progressBar->SetFillAmount(1);
            HandleStartInterstitial();
            co_return;
        }
        float fill = progressBar ? progressBar->fillAmount : 0;
        if (speedUp) {
            // From a fill of 0.4, steps of 0.017 need about 36 more frames.
            fill += step;
        } else {
            // The share of the time that has passed: 5 s of 12.5 s gives 0.4.
            step = static_cast<float>(elapsed / timeout);
            fill = step;
        }
        if (progressBar) {
            progressBar->SetFillAmount(fill);
            // Reading the value back matters for the test below: 0.99 + 0.017 would be 1.007 and
            // miss 1.0, but the bar returns 1. The routine then ends on the next frame, so the
            // full bar is set before the ad or "Splash" follows.
            fill = progressBar->fillAmount; // the bar keeps its fill within 0..1
        }
        if (fill == 1.0f) stopTimer = true;
        co_await engine::NextFrame();
    }
}

void StartInterstitialIntro::HandleStartInterstitial() {
    auto* si = engine::FindFirst<StartInterstitial>();
    if (si && si->adLoaded) {
        engine::Log::Info("START INTERSTITIAL, AD JE LOADED POZOVI START");
        // Set before Show, so that the return from the ad leaves adLoaded alone in
        // OnApplicationPause.
        interstitialCalled = true;
        if (blackBg) blackBg->SetEnabled(true);
        si->Show();
        return;
    }
    engine::Log::Info("START INTERSTITIAL, AD NIJE LOADED UCITAJ SPLASH SCENU");
    StartInterstitial::FinishStart();
}

void StartInterstitialIntro::OnApplicationPause(bool paused) {
    if (paused || !StartInterstitial::appStart) return;
    auto* si = engine::FindFirst<StartInterstitial>();
    if (!si || !si->adLoaded) return;
    if (interstitialCalled) {
        engine::Log::Info("VEC JE BIO POZVAN INTERSTITIAL, NE RADIM NISTA");
    } else {
        // An ad that finished loading while the player was away is not thrown at the returning player.
        engine::Log::Info("START INTERSTITIAL LOADED WHILE AWAY: ONLY THE LOADED FLAG IS RESET");
        // If the bar is still running, HandleStartInterstitial will now find no loaded ad and go
        // on to "Splash".
        si->adLoaded = false;
    }
}

} // namespace game

TIARA_REGISTER(game::StartInterstitialIntro)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    game::StartInterstitialIntro::timeout = 12.5f;
    game::StartInterstitialIntro::speedupStep = 0.017f;
    game::StartInterstitialIntro::step = 0;
})
