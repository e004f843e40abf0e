#pragma once
// The rate prompt: star buttons open the store page once, the refusal button closes it; either way
// the prompt is never offered again.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <string>

namespace game {

class Rate : public engine::Behaviour {
    TIARA_COMPONENT(Rate)
public:
    /// The store's application-details page; the application identifier is appended when the
    /// prompt is created.
    std::string rateURL = "https://play.google.com/store/apps/details?id=";
    std::string applicationId = "com.tiaraatelier.game";
    bool rateClicked = false;

    static inline int appStartedNumber = 0;
    static inline int alreadyRated = 0;
    static constexpr const char* kAlreadyRatedKey = "alreadyRated";
    /// Starts of the game since the prompt was last offered (all starts once rated).
    static constexpr const char* kAppStartedKey = "appStartedNumber";
    static constexpr const char* kStarsPath = "AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";

    void Awake() override;

    void ShowRateMenu();
    void HideRateMenu(engine::Node* menu);
    void RateClicked(int number);
    void NoThanks();

    /// Counts one start of the game (the splash scene does) and returns the count.
    static int CountStart();
    /// Whether the home scene offers the prompt now: never once rated; otherwise when more than
    /// five starts have been counted, which starts the count afresh.
    static bool OfferNow();

    static void Reflect(engine::TypeBuilder<Rate>& t) {
        t.Field("rateURL", &Rate::rateURL)
            .Field("applicationId", &Rate::applicationId)
            .Method("ShowRateMenu", &Rate::ShowRateMenu)
            .Method("HideRateMenu", &Rate::HideRateMenu)
            .Method("RateClicked", &Rate::RateClicked)
            .Method("NoThanks", &Rate::NoThanks);
    }

private:
    engine::Routine Stars(int number);
    static void StoreRated();
};

} // namespace game
