#include "game/ads/FakeLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {
/// A plain decimal number of seconds ("0.5", "2", "1e1"), all of the text. Not std::from_chars:
/// the web build's standard library has no float version of it.
bool ParseSeconds(const std::string& text, float& out) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
        text.front() == '+' || text.front() == 'e' || text.front() == 'E')
        return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}
} // namespace

void FakeLoading::Awake() {
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
    if (engine::SceneManager::Exists()) {
        listening = true;
        // The listener keeps a Ref, not a raw pointer, so an event that comes after this component
        // is gone is skipped.
        engine::Ref<FakeLoading> self = this;
        sceneLoadedListener = engine::SceneManager::Get().sceneLoaded.AddListener([self](const std::string&) {
            if (FakeLoading* f = self.Get()) f->PlaceVisibleParts();
        });
    }
}

void FakeLoading::OnDestroy() {
    if (listening && engine::SceneManager::Exists())
        engine::SceneManager::Get().sceneLoaded.RemoveListener(sceneLoadedListener);
    listening = false;
}

engine::Node* FakeLoading::Overlay() const {
    return GetNode()->Child(0);
}

bool FakeLoading::OverlayShown() const {
    engine::Node* o = Overlay();
    return o && o->ActiveSelf();
}

void FakeLoading::Hide() {
    if (engine::Node* o = Overlay()) o->SetActive(false);
}

void FakeLoading::OnApplicationPause(bool paused) {
    if (paused) {
        if (!showFakeLoading) return;
        StopRoutine(pendingHide);
        if (engine::Node* o = Overlay()) o->SetActive(true);
        return;
    }
    // The game's frames may run on while it is away, so the time counts from the return. With the
    // game's clock slowed or stopped, game seconds would keep the overlay up too long.
    if (!OverlayShown()) return;
    StopRoutine(pendingHide);
    const auto seconds = static_cast<float>(fakeLoadingRemovalTimer);
    pendingHide = engine::Time::TimeScale() == 1.0f ? StartRoutine(HideAfterGameSeconds(seconds))
                                                    : StartRoutine(HideAfterRealSeconds(seconds));
}

engine::Routine FakeLoading::HideAfterGameSeconds(float seconds) {
    co_await engine::Seconds(seconds);
    Hide();
}

engine::Routine FakeLoading::HideAfterRealSeconds(float seconds) {
    co_await engine::RealSeconds(seconds);
    if (OverlayShown()) Hide();
}

void FakeLoading::SetShowFakeLoading(const std::string& message) {
    showFakeLoading = true;
    if (!OverlayShown()) return;
    StopRoutine(pendingHide);
    if (message.empty()) {
        Hide();
        return;
    }
    float seconds = 0;
    if (!ParseSeconds(message, seconds) || seconds < 0) {
        engine::Log::Warning("FakeLoading: \"" + message +
                             "\" is not a number of seconds; hiding the overlay now");
        Hide();
        return;
    }
    pendingHide = StartRoutine(HideAfterGameSeconds(seconds));
}

void FakeLoading::ActivateFakeLoading(bool status) {
    if (engine::Node* o = Overlay()) o->SetActive(status);
}

void FakeLoading::PlaceVisibleParts() {
    // The overlay's parts go to the middle of the view after every load, where the camera looks.
    engine::Node* o = Overlay();
    if (!o) return;
    engine::Node* first = o->Child(0);
    // A first part already at the origin is taken to mean that both parts are in place.
    if (!first || first->WorldPosition() == engine::Vec2{0, 0}) return;
    for (std::size_t i = 0; i < 2; ++i)
        if (engine::Node* part = o->Child(i)) part->SetWorldPosition({0, 0});
}

} // namespace game

TIARA_REGISTER(game::FakeLoading)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    game::FakeLoading::showFakeLoading = false;
    game::FakeLoading::fakeLoadingRemovalTimer = 2;
})
