#include "game/side/DailyRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/shell/EngineParts.h"

#include <charconv>

namespace game {

void DailyRewards::Start() {
    engine::Node* panel = engine::Engine::Get().Find("DailyReward");
    if (!moneyText && panel)
        if (engine::Node* text = panel->Find(kMoneyTextPath)) moneyText = text->GetComponent<engine::Text>();
    if (!collectButton && panel)
        if (engine::Node* button = panel->Find(kCollectButtonPath))
            collectButton = button->GetComponent<engine::Button>();
    if (moneyText) moneyText->text = "0";
    Evaluate();
}

void DailyRewards::Evaluate() {
    dayEvaluated = true;
    const LocalDateTime today = GameClock::Now();
    enterDay = std::to_string(today.day);
    enterMonth = std::to_string(today.month);
    enterYear = std::to_string(today.year);

    auto& prefs = engine::Prefs();
    LevelReward = prefs.GetInt(kLevelRewardKey, 0);
    if (LevelReward < 0 || LevelReward > 6) {
        engine::Log::Warning("DailyRewards: \"LevelReward\" holds " + std::to_string(LevelReward) +
                             ", outside 0..6; the streak starts afresh");
        LevelReward = 0;
    }

    auto firstRun = [&] {
        LevelReward = 0;
        prefs.SetInt(kLevelRewardKey, 0);
    };
    if (!prefs.HasKey(kTimeQuitKey)) {
        firstRun();
        return;
    }
    const std::string stored = prefs.GetString(kTimeQuitKey);
    const std::optional<LocalDateTime> quit = LocalDateTime::FromIso(stored);
    if (!quit) {
        // A time this installation cannot read back (another format, a damaged save) says nothing
        // about the streak, so it counts as the first run.
        engine::Log::Warning("DailyRewards: \"VremeQuit\" holds \"" + stored +
                             "\", not a date and time (YYYY-MM-DDTHH:MM:SS); treated as the first run");
        firstRun();
        return;
    }
    quitDay = std::to_string(quit->day);
    quitMonth = std::to_string(quit->month);
    quitYear = std::to_string(quit->year);

    // Whole calendar days between the two dates, so month ends, year ends and leap days need no
    // cases of their own, and a clock set back is not mistaken for a visit on the same day.
    const long long days = today.DayNumber() - quit->DayNumber();
    if (days == 0) return; // the panel already greeted today
    if (days == 1)
        Advance();
    else if (days > 1)
        Restart("DayOne"); // a missed day
    else
        Restart("Day1"); // the clock went back: the streak cannot be trusted
    prefs.SetInt(kLevelRewardKey, LevelReward);
}

void DailyRewards::Advance() {
    PlayOn("DailyReward", "DailyRewardArrival");
    LevelReward = LevelReward < 6 ? LevelReward + 1 : 1;
    // Every arrival marks the day's tile, the wrap after day 6 included.
    SetActiveDay(LevelReward);
    PlayOn("Day" + std::to_string(LevelReward), "DailyRewardDay");
    if (LevelReward == 6) OfferSixthDay();
}

void DailyRewards::OfferSixthDay() {
    engine::Button* button = collectButton.Get();
    if (!button) return;
    sixthDayTaken = button->onClick.Connect([this] {
        TakeSixthReward();
        HideAfterSixtDay();
    });
}

void DailyRewards::Restart(const char* tileName) {
    LevelReward = 1;
    PlayOn("DailyReward", "DailyRewardArrival");
    SetActiveDay(1);
    if (engine::Engine::Get().Find(tileName))
        PlayOn(tileName, "DailyRewardDay");
    else
        PlayOn("Day1", "DailyRewardDay");
}

void DailyRewards::SetActiveDay(int day) {
    engine::Node* tile = engine::Engine::Get().Find("Day" + std::to_string(day));
    engine::Node* imageNode = tile ? tile->Find("Image") : nullptr;
    // Channels above 1 show as full white.
    if (auto* image = imageNode ? imageNode->GetComponent<engine::Image>() : nullptr)
        image->color = {255, 255, 255, 1};
}

void DailyRewards::PlayOn(const std::string& objectName, const char* state) {
    engine::Node* n = engine::Engine::Get().Find(objectName);
    if (auto* animator = n ? n->GetComponent<Animator>() : nullptr) animator->Play(state);
}

void DailyRewards::TakeReward() {
    // A second tap while the figure counts would count the day's coins twice.
    if (LevelReward != 6 && !countStarted) {
        countStarted = true;
        StartRoutine(CountUp(DailyRewardAmount[static_cast<std::size_t>(LevelReward)]));
    }
    rewardCompleted = true;
}

void DailyRewards::Collect() {
    if (LevelReward > 5) {
        rewardCompleted = true;
        return;
    }
    TakeReward();
}

void DailyRewards::TakeSixthReward() {
    rewardCompleted = true;
}

void DailyRewards::HideAfterSixtDay() {
    PlayOn("DailyReward", "DailyRewardDeparting");
}

engine::Routine DailyRewards::CountUp(int amount) {
    int current = 0;
    if (moneyText) {
        const std::string& text = moneyText->text;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), current);
        if (ec != std::errc() || end != text.data() + text.size()) current = 0;
    }
    const int target = current + amount;
    const int step = amount / 10;
    while (current != target) {
        // An amount that is not a multiple of ten lands on the target instead of passing it.
        current = (step > 0 && target - current > step) ? current + step : target;
        if (moneyText) moneyText->text = std::to_string(current);
        co_await engine::Seconds(0.07f);
    }
    timeQuitString = StoreTimeNow();
    co_await engine::Seconds(0.2f);
    PlayOn("DailyReward", "DailyRewardDeparting");
}

std::string DailyRewards::StoreTimeNow() {
    std::string now = GameClock::Now().ToIso();
    engine::Prefs().SetString(kTimeQuitKey, now);
    return now;
}

void DailyRewards::OnApplicationPause(bool paused) {
    if (paused) timeQuitString = StoreTimeNow();
}

void DailyRewards::OnApplicationQuit() {
    timeQuitString = StoreTimeNow();
}

} // namespace game

TIARA_REGISTER(game::DailyRewards)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    game::DailyRewards::LevelReward = 0;
    game::DailyRewards::dayEvaluated = false;
})
