#pragma once
// The intro scene of the first start: its bar fills over at most 12.5 s while the start
// interstitial loads, hurries once the ad has answered, then shows the ad or goes on to "Splash".

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class StartInterstitialIntro : public engine::Behaviour {
    TIARA_COMPONENT(StartInterstitialIntro)
public:
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Image> blackBg; ///< disabled until the ad is about to show
    bool stopTimer = false;
    bool speedUp = false;
    bool interstitialCalled = false;

    static inline float timeout = 12.5f;      ///< seconds
    static inline float speedupStep = 0.017f; ///< fill per frame once the ad has answered
    static inline float step = 0;

    /// The intro of the running scene, or nullptr.
    static StartInterstitialIntro* Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void SpeedUp();
    void HandleStartInterstitial();

    static void Reflect(engine::TypeBuilder<StartInterstitialIntro>& t) {
        t.Field("progressBar", &StartInterstitialIntro::progressBar)
            .Field("blackBg", &StartInterstitialIntro::blackBg);
    }

private:
    engine::Routine Bar();
};

} // namespace game
