/*
 * Keeps two stored preferences, a count of starts and an answered flag, and runs the star prompt
 * that depends on them. CountStart raises the count, and OfferNow reads both values and resets the
 * count when it agrees to an offer, so a start has to be counted before the offer is asked for. An
 * answer, star or refusal, goes through StoreRated, after which OfferNow returns false. A star tap
 * also starts the Stars routine, which lights the stars, opens the page and closes the menu.
 */
#include "game/shell/Rate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/shell/EngineParts.h"
#include "game/shell/MenuManager.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/SceneLoading.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
MenuManager* CanvasMenuManager() {
    engine::Node* canvas = FindCanvas();
    return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}
} // namespace

void Rate::Awake() {
    // Appends in place, so a second call would put the identifier into the address twice.
    rateURL += applicationId;
}

void Rate::ShowRateMenu() {
    if (auto* animator = GetComponent<Animator>()) animator->Play("Open");
}

void Rate::HideRateMenu(engine::Node* menu) {
    if (MenuManager* m = CanvasMenuManager()) m->ClosePopUpMenu(menu);
}

void Rate::StoreRated() {
    alreadyRated = 1;
    engine::Prefs().SetInt(kAlreadyRatedKey, 1);
}

void Rate::RateClicked(int number) {
    if (rateClicked) return;
    // Stored before the routine starts, so the answer does not depend on the routine reaching its
    // end.
    StoreRated();
    rateClicked = true;
    StartRoutine(Stars(number));
}

engine::Routine Rate::Stars(int number) {
    // A number outside 1 to 5 opens no page and leaves the menu as it is, yet still counts as an
    // answer.
    if (number >= 1 && number <= 5) {
        for (int n = 1; n <= number; ++n) {
            // For n = 3 the path ends in "StarBG3/Star"; a star that is not found is passed over.
            engine::Node* star = GetNode()->Find(std::string(kStarsPath) + std::to_string(n) + "/Star");
            if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr) image->SetEnabled(true);
        }
        PlatformServices::OpenUrl(rateURL);
        co_await engine::Seconds(0.5f);
        HideRateMenu(engine::Engine::Get().Find("PopUpRate"));
        if (number >= 4) co_await engine::Seconds(0.5f);
    }
    StoreRated();
}

int Rate::CountStart() {
    engine::PreferenceStore& prefs = engine::Prefs();
    // A stored count is data like any other: held to 0.. before it is counted on, so that a save
    // holding the largest int (or less than nothing) counts on without overflow.
    const int stored = std::clamp(prefs.GetInt(kAppStartedKey, 0), 0, std::numeric_limits<int>::max() - 1);
    const int count = prefs.HasKey(kAppStartedKey) ? stored + 1 : 1;
    prefs.SetInt(kAppStartedKey, count);
    return count;
}

bool Rate::OfferNow() {
    engine::PreferenceStore& prefs = engine::Prefs();
    alreadyRated = prefs.HasKey(kAlreadyRatedKey) ? prefs.GetInt(kAlreadyRatedKey) : 0;
    if (alreadyRated != 0) return false;
    appStartedNumber = prefs.GetInt(kAppStartedKey, 0);
    engine::Log::Info("appStartedNumber " + std::to_string(appStartedNumber));
    if (appStartedNumber <= 5) return false;
    // The next CountStart gives 1, so the following offer comes when the count reaches 6, the
    // first value above 5.
    appStartedNumber = 0;
    prefs.SetInt(kAppStartedKey, 0);
    return true;
}

void Rate::NoThanks() {
    StoreRated();
    HideRateMenu(engine::Engine::Get().Find("PopUpRate"));
}

} // namespace game

TIARA_REGISTER(game::Rate)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    game::Rate::alreadyRated = 0;
    game::Rate::appStartedNumber = 0;
})
