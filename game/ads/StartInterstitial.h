#pragma once
// Loads the dedicated start interstitial while the intro's bar runs, and ends the start sequence by
// loading "Splash". Its object survives scene loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsSdk.h"

namespace game {

class StartInterstitial : public engine::Behaviour {
    TIARA_COMPONENT(StartInterstitial)
public:
    bool adLoaded = false;
    /// True until the start sequence has loaded "Splash".
    static inline bool appStart = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Shows the start interstitial while the start sequence runs.
    void Show();
    /// The end of the start sequence: the loading overlay is in use from now on, "Splash" loads.
    static void FinishStart();

    AdHandle Handle() const { return startInterstitial; }

private:
    engine::Routine Begin();
    void OnEvent(const AdEvent& e);

    AdHandle startInterstitial = 0;
    AdRequest request;
};

} // namespace game
