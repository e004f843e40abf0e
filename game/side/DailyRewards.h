#pragma once
// The daily-reward panel: a six-day streak of consecutive calendar days on which the game is
// opened, a panel that arrives on the first visit of a new day, and a coin figure counted up by the
// day's amount on request. The streak and the time the game was last left live in the store.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/side/GameClock.h"

#include <array>
#include <string>

namespace game {

class DailyRewards : public engine::Behaviour {
    TIARA_COMPONENT(DailyRewards)
public:
    /// Coins per day counter; positions 1 to 5 are paid.
    static inline std::array<int, 7> DailyRewardAmount{0, 100, 200, 300, 400, 500, 1000};
    /// The day counter: 0 before the first evaluation, then 1 to 6.
    static inline int LevelReward = 0;
    /// The streak has been decided for this run of the game. Only from then on does leaving the
    /// game move the stored time: an ad that covers the start-up would otherwise make today look
    /// like the day the game was last left.
    static inline bool dayEvaluated = false;

    static constexpr const char* kLevelRewardKey = "LevelReward";
    static constexpr const char* kTimeQuitKey = "VremeQuit";
    static constexpr const char* kMoneyTextPath = "AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
    static constexpr const char* kCollectButtonPath = "AnimationHolder/Body/ButtonCollect";

    engine::Ref<engine::Text> moneyText;
    /// The panel's button (wired to Collect). On day 6 it also takes the sixth reward and sends the
    /// panel away, since Collect pays nothing that day and the panel would stay over the home screen.
    engine::Ref<engine::Button> collectButton;
    bool rewardCompleted = false;
    std::string enterDay, enterMonth, enterYear;
    std::string quitDay, quitMonth, quitYear;
    std::string timeQuitString; ///< the last time this panel stored

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Stores the local date and time under "VremeQuit" (the game is left or rewarded now) and
    /// returns the text stored.
    static std::string StoreTimeNow();

    void TakeReward();
    void Collect();
    void TakeSixthReward();
    void HideAfterSixtDay();

    static void Reflect(engine::TypeBuilder<DailyRewards>& t) {
        t.Field("moneyText", &DailyRewards::moneyText)
            .Field("collectButton", &DailyRewards::collectButton)
            .Method("TakeReward", &DailyRewards::TakeReward)
            .Method("Collect", &DailyRewards::Collect)
            .Method("TakeSixthReward", &DailyRewards::TakeSixthReward)
            .Method("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay);
    }

private:
    void Evaluate();
    void Advance();
    void Restart(const char* tileName);
    void SetActiveDay(int day);
    void PlayOn(const std::string& objectName, const char* state);
    void OfferSixthDay();
    engine::Routine CountUp(int amount);

    engine::Connection sixthDayTaken;
    bool countStarted = false;
};

} // namespace game
