#pragma once
// A loading overlay over the screen while the application is in the background (an ad being
// shown), removed 2 s after the player returns, or at once when the ad that sent the game away
// closes. Its first child is the overlay, whose first two children are the overlay's visible parts
// (the game's services draw above the scenes and the banner, below an ad). Its object survives
// scene loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <string>

namespace game {

class FakeLoading : public engine::Behaviour {
    TIARA_COMPONENT(FakeLoading)
public:
    /// The overlay is in use (set once the start sequence is over).
    static inline bool showFakeLoading = false;
    /// Seconds the overlay stays after the application returns.
    static inline int fakeLoadingRemovalTimer = 2;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Empty: hide now; a number: hide after that many seconds.
    void SetShowFakeLoading(const std::string& message);
    void ActivateFakeLoading(bool status);
    bool OverlayShown() const;

    static void Reflect(engine::TypeBuilder<FakeLoading>& t) {
        t.Method("SetShowFakeLoading", &FakeLoading::SetShowFakeLoading)
            .Method("ActivateFakeLoading", &FakeLoading::ActivateFakeLoading);
    }

private:
    engine::Node* Overlay() const;
    void Hide();
    void PlaceVisibleParts();
    engine::Routine HideAfterGameSeconds(float seconds);
    engine::Routine HideAfterRealSeconds(float seconds);

    engine::RoutineHandle pendingHide;
    engine::ListenerId sceneLoadedListener = 0;
    bool listening = false;
};

} // namespace game
