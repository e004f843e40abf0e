// The daily-reward streak across date changes, the coin count-up, and the stored time, on the
// fixture panel with a real store and the game's clock set by hand.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/side/TimeQuit.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;

// Plants a quit time and a streak level, sets the clock by hand, opens the panel's scene and
// checks which day is offered, what it pays and when the time is stored again. Open does this in
// that order because the panel decides from what it finds when its scene starts. The streak goes
// on only if today directly follows the stored day. Once today is decided, a pause or quit stores
// the current time, which prevents a second reward that day. At turns ISO text into a time and
// records a test failure when the text is unreadable.
LocalDateTime At(const char* iso) {
    auto t = LocalDateTime::FromIso(iso);
    EXPECT_TRUE(t.has_value()) << iso;
    return t.value_or(LocalDateTime{});
}

class Rewards : public ::testing::Test {
protected:
    /// Opens the panel's scene on `today` with the given stored state (nothing stored for a missing part).
    void Open(const char* today, const char* quit, int level = -1) {
        if (quit) engine::Prefs().SetString("VremeQuit", quit);
        if (level >= 0) engine::Prefs().SetInt("LevelReward", level);
        GameClock::Set(At(today));
        w.Load("DailyReward");
        w.Frame();
    }
    std::string State(const std::string& path) { return w.Get<Animator>(path)->CurrentStateName(); }
    // A tile is marked when its image has exactly this colour. The comparison has no tolerance, so
    // a change to the marking colour must be made here too.
    bool Marked(int day) {
        return w.Get<engine::Image>("Canvas/Days/Day" + std::to_string(day) + "/Image")->color ==
               engine::Color{255, 255, 255, 1};
    }
    // The tests take this state as the sign that a reward is being offered.
    bool Arrived() { return State("Canvas/DailyReward") == "DailyRewardArrival"; }
    std::string Money() {
        return w
            .Get<engine::Text>("Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")
            ->text;
    }

    ShellWorld w;
};

TEST_F(Rewards, FirstRunStoresZeroAndThePanelStaysAwayUntilAPauseStoresTheTime) {
    // Without a stored time there is no day to compare with, so only the level is written, as 0,
    // and the panel stays away. The time itself waits for the pause.
    Open("2026-03-14T10:00:00", nullptr);
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward", -1), 0);
    EXPECT_FALSE(engine::Prefs().HasKey("VremeQuit"));
    EXPECT_FALSE(Arrived());
    EXPECT_EQ(Money(), "0");
    w.engine->Pause();
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-03-14T10:00:00");
    w.store.Reopen();
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-03-14T10:00:00") << "flushed with the pause";
}

// One pair of dates with its outcome. When `tile` is null the test compares against `storedLevel`
// and never reads `expectedLevel`.
struct DateCase {
    const char* name;
    const char* quit;
    const char* today;
    int storedLevel;
    int expectedLevel;
    const char* tile; ///< the object that plays "DailyRewardDay"; nullptr: the panel stays away
};

class RewardDates : public Rewards, public ::testing::WithParamInterface<DateCase> {};

TEST_P(RewardDates, StreakFollowsCalendarDays) {
    const DateCase& c = GetParam();
    Open(c.today, c.quit, c.storedLevel);
    if (!c.tile) {
        EXPECT_FALSE(Arrived());
        EXPECT_EQ(engine::Prefs().GetInt("LevelReward"), c.storedLevel) << "nothing stored";
        EXPECT_EQ(DailyRewards::LevelReward, c.storedLevel);
        return;
    }
    EXPECT_TRUE(Arrived());
    EXPECT_EQ(DailyRewards::LevelReward, c.expectedLevel);
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward"), c.expectedLevel);
    // Exactly one of the seven objects may play. "Day1" and "DayOne" are different objects for the
    // same level 1: "DayOne" plays after a gap, "Day1" after day six or when the clock was set
    // back.
    for (const char* tile : {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "DayOne"})
        EXPECT_EQ(State(std::string("Canvas/Days/") + tile) == "DailyRewardDay", std::string(tile) == c.tile)
            << tile;
    // The mark follows the level, not the object that plays, so after a gap tile 1 is marked
    // although "DayOne" is the one playing.
    for (int day = 1; day <= 6; ++day)
        EXPECT_EQ(Marked(day), day == c.expectedLevel) << "tile " << day;
    w.Restart();
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward"), c.expectedLevel) << "kept by the store";
}

// The rows around month ends tell calendar days from day-of-month arithmetic: 31 March to 1 April
// is one day and lifts level 1 to 2, while 30 March to 1 April is two days and drops level 3 to 1.
// The 2028 rows do the same around 29 February. Row names become test names, so GoogleTest needs
// them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, RewardDates,
    ::testing::Values(
        DateCase{"NextDay", "2026-05-14T22:10:00", "2026-05-15T08:00:00", 2, 3, "Day3"},
        DateCase{"NextDayJustAfterMidnight", "2026-05-14T23:59:59", "2026-05-15T00:00:01", 1, 2, "Day2"},
        DateCase{"GapInTheMonth", "2026-05-14T10:00:00", "2026-05-17T10:00:00", 4, 1, "DayOne"},
        DateCase{"EndOfLongMonth", "2026-03-31T18:00:00", "2026-04-01T09:00:00", 1, 2, "Day2"},
        DateCase{"DayBeforeEndOfLongMonth", "2026-03-30T18:00:00", "2026-04-01T09:00:00", 3, 1, "DayOne"},
        DateCase{"EndOfShortMonth", "2026-04-30T18:00:00", "2026-05-01T09:00:00", 5, 6, "Day6"},
        DateCase{"EndOfFebruary", "2026-02-28T18:00:00", "2026-03-01T09:00:00", 2, 3, "Day3"},
        DateCase{"February27th", "2026-02-27T18:00:00", "2026-03-01T09:00:00", 2, 1, "DayOne"},
        DateCase{"LeapDayFollowsThe28th", "2028-02-28T18:00:00", "2028-02-29T09:00:00", 1, 2, "Day2"},
        DateCase{"LeapDayToMarch", "2028-02-29T18:00:00", "2028-03-01T09:00:00", 2, 3, "Day3"},
        DateCase{"SkippingTheLeapDay", "2028-02-28T18:00:00", "2028-03-01T09:00:00", 2, 1, "DayOne"},
        DateCase{"EndOfYear", "2026-12-31T23:00:00", "2027-01-01T07:00:00", 3, 4, "Day4"},
        DateCase{"FirstOfAnotherMonthIsAGap", "2026-01-31T10:00:00", "2026-03-01T10:00:00", 2, 1, "DayOne"},
        DateCase{"NewYearAfterAYearAway", "2025-12-31T10:00:00", "2027-01-01T10:00:00", 2, 1, "DayOne"},
        DateCase{"WrapAfterDaySix", "2026-05-14T10:00:00", "2026-05-15T10:00:00", 6, 1, "Day1"},
        DateCase{"ClockSetBackWithinTheMonth", "2026-05-20T10:00:00", "2026-05-14T10:00:00", 4, 1, "Day1"},
        DateCase{"ClockSetBackAYear", "2027-01-02T10:00:00", "2026-01-03T10:00:00", 4, 1, "Day1"},
        DateCase{"SameDay", "2026-05-14T08:00:00", "2026-05-14T21:00:00", 3, 3, nullptr},
        DateCase{"SameDayEarlierHour", "2026-05-14T21:00:00", "2026-05-14T08:00:00", 3, 3, nullptr}),
    [](const ::testing::TestParamInfo<DateCase>& param) { return std::string(param.param.name); });

TEST_F(Rewards, SecondVisitOnTheSameDayShowsNothing) {
    Open("2026-05-15T08:00:00", "2026-05-14T22:00:00", 2);
    EXPECT_TRUE(Arrived());
    w.engine->Pause(); // leaving the game stores today's time
    w.engine->Resume();
    w.Load("DailyReward");
    w.Frame();
    EXPECT_FALSE(Arrived());
    // The first visit raised the level from 2 to 3; the second finds today's date stored and must
    // not raise it to 4.
    EXPECT_EQ(DailyRewards::LevelReward, 3);
}

TEST_F(Rewards, UnreadableStoredTimeCountsAsTheFirstRun) {
    engine::LogCapture log;
    // A time that is not in ISO form is treated as missing: the stored level 4 gives way to 0, and
    // the next pause writes a readable time over the old text.
    Open("2026-05-15T08:00:00", "14.5.2026. 22:00:00", 4);
    EXPECT_FALSE(Arrived());
    EXPECT_EQ(engine::Prefs().GetInt("LevelReward"), 0);
    EXPECT_TRUE(log.Contains("\"VremeQuit\" holds \"14.5.2026. 22:00:00\""));
    w.engine->Pause();
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-05-15T08:00:00");
}

TEST_F(Rewards, StoredCounterOutsideTheStreakStartsAfresh) {
    engine::LogCapture log;
    // The dates are one day apart, so a valid level would go up by one. 42 lies outside the six
    // days, so it is logged and day 1 is given.
    Open("2026-05-15T08:00:00", "2026-05-14T22:00:00", 42);
    EXPECT_TRUE(log.Contains("\"LevelReward\" holds 42"));
    EXPECT_EQ(DailyRewards::LevelReward, 1);
}

TEST_F(Rewards, TakeRewardOnDayThreeCountsUpInTenStepsThenStoresTheTimeAndLeaves) {
    Open("2026-05-15T08:00:00", "2026-05-14T22:00:00", 2);
    ASSERT_EQ(DailyRewards::LevelReward, 3);
    auto* rewards = w.Get<DailyRewards>("Rewards");
    rewards->TakeReward();
    EXPECT_TRUE(rewards->rewardCompleted);
    // The first step is on screen as soon as TakeReward returns, so the list starts at "30". Day 3
    // pays 300 in ten steps of 30.
    std::vector<std::string> figures{Money()};
    w.FramesUntil([&] {
        if (Money() != figures.back()) figures.push_back(Money());
        return Money() == "300";
    });
    EXPECT_EQ(figures,
              (std::vector<std::string>{"30", "60", "90", "120", "150", "180", "210", "240", "270", "300"}));
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-05-14T22:00:00")
        << "stored once the figure has settled";
    w.Run(0.1);
    // Only the date is compared, because the clock has run on during the count. The time is stored
    // within 0.1 s of the last figure, and the panel is leaving 0.25 s after that.
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit").substr(0, 10), "2026-05-15");
    w.Run(0.25);
    EXPECT_EQ(State("Canvas/DailyReward"), "DailyRewardDeparting");
}

TEST_F(Rewards, DaySixPaysNothing) {
    Open("2026-05-15T08:00:00", "2026-05-14T22:00:00", 5);
    ASSERT_EQ(DailyRewards::LevelReward, 6);
    auto* rewards = w.Get<DailyRewards>("Rewards");
    rewards->TakeReward();
    rewards->Collect();
    // Two seconds are enough for a whole count on the other days, so a figure still at "0" shows
    // that none was started.
    w.Run(2.0);
    EXPECT_EQ(Money(), "0");
    EXPECT_TRUE(rewards->rewardCompleted);
    // On day 6 there is no count whose end would send the panel away, so this call does it.
    rewards->HideAfterSixtDay();
    EXPECT_EQ(State("Canvas/DailyReward"), "DailyRewardDeparting");
}

TEST(RewardPanel, CollectButtonOnDaySixTakesTheRewardAndSendsThePanelAway) {
    // The panel's one button is wired to Collect, as the home scene wires it. Day 6 pays nothing,
    // so on that day the same tap must also send the panel away, or it stays over the home screen.
    struct Case {
        int storedLevel;
        // The state straight after the tap: already departing on day 6, still in the arrival on
        // day 3, where the coins have to count first.
        const char* leavesAtOnce;
        const char* figure;
    };
    for (const auto& [stored, state, figure] :
         {Case{5, "DailyRewardDeparting", "0"}, Case{2, "DailyRewardArrival", "300"}}) {
        ShellWorld w;
        engine::Prefs().SetString("VremeQuit", "2026-05-14T22:00:00");
        engine::Prefs().SetInt("LevelReward", stored);
        GameClock::Set(At("2026-05-15T08:00:00"));
        w.Load("DailyReward");
        engine::Node* body = w.Path("Canvas/DailyReward/AnimationHolder/Body");
        auto* button = body->AddChild("ButtonCollect")->AddComponent<engine::Button>();
        auto* rewards = w.Get<DailyRewards>("Rewards");
        engine::Connection wired = button->onClick.Connect([rewards] { rewards->Collect(); });
        w.Frame();
        ShellWorld::Tap(button);
        EXPECT_TRUE(rewards->rewardCompleted) << stored;
        EXPECT_EQ(w.Get<Animator>("Canvas/DailyReward")->CurrentStateName(), state) << stored;
        // By now the count on day 3 has reached 300 and its panel has left too, so both cases end
        // in the same state.
        w.Run(1.5);
        EXPECT_EQ(
            w.Get<engine::Text>(std::string("Canvas/DailyReward/") + DailyRewards::kMoneyTextPath)->text,
            figure)
            << stored;
        EXPECT_EQ(w.Get<Animator>("Canvas/DailyReward")->CurrentStateName(), "DailyRewardDeparting")
            << stored;
    }
}

TEST_F(Rewards, SecondTapWhileTheCoinsCountPaysOnce) {
    Open("2026-05-15T08:00:00", "2026-05-14T22:00:00", 1);
    ASSERT_EQ(DailyRewards::LevelReward, 2);
    auto* rewards = w.Get<DailyRewards>("Rewards");
    rewards->Collect();
    w.Run(0.2);
    // The count from the first call is still running here. The second call must add nothing: day 2
    // pays 200 once.
    rewards->Collect();
    w.Run(2.0);
    EXPECT_EQ(Money(), "200");
}

TEST_F(Rewards, QuitStoresTheTime) {
    Open("2026-05-15T08:00:00", nullptr);
    w.Run(3.0);
    w.engine->Quit();
    // The hand-set clock runs on with the world, so three seconds of play turn 08:00:00 into
    // 08:00:03.
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-05-15T08:00:03");
}

TEST(TimeQuit, EveryPauseAndQuitStoresTheTimeInAnySceneOnceTheDayIsDecided) {
    ShellWorld w;
    // Placed in the persistent scene, the component outlives every load below and still hears a
    // pause in scenes that have no reward panel.
    w.engine->PersistentScene().AddRoot("Services")->AddComponent<TimeQuit>();
    engine::Prefs().SetString("VremeQuit", "2026-05-14T21:00:00");
    engine::Prefs().SetInt("LevelReward", 2);
    GameClock::Set(At("2026-05-15T08:00:00"));
    w.Load("Loading"); // the start-up, with an ad over it
    w.Frame();
    // This pause must leave yesterday's time alone. Were today's date stored now, the panel would
    // later see the same day and offer no reward.
    w.engine->Pause();
    w.engine->Resume();
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-05-14T21:00:00") << "today is not decided yet";
    w.Load("DailyReward");
    w.Frame();
    EXPECT_EQ(DailyRewards::LevelReward, 3);
    w.Load("Map"); // no reward panel here
    w.Frame();
    // The single frames run before add only fractions of a second, so the clock reads 08:00:01
    // here and 08:00:03 after the two further seconds.
    w.Run(1.0);
    w.engine->Pause();
    w.store.Reopen(); // as if the game died in the background
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-05-15T08:00:01") << "flushed with the pause";
    w.engine->Resume();
    w.Run(2.0);
    w.Restart(); // a normal quit, from the map
    EXPECT_EQ(engine::Prefs().GetString("VremeQuit"), "2026-05-15T08:00:03");
}

TEST(GameClock, IsoTextRoundTripsAndRejectsDaysThatDoNotExist) {
    const auto t = LocalDateTime::FromIso("2028-02-29T23:59:58");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->ToIso(), "2028-02-29T23:59:58");
    // The day number runs on across month and year ends, so neighbouring dates differ by 1 however
    // long the month is.
    EXPECT_EQ(LocalDateTime::FromIso("2028-03-01T00:00:00")->DayNumber() - t->DayNumber(), 1);
    EXPECT_EQ(LocalDateTime::FromIso("2027-01-01T00:00:00")->DayNumber() -
                  LocalDateTime::FromIso("2026-12-31T00:00:00")->DayNumber(),
              1);
    // The rejected texts include days the calendar lacks (29 February 2027, 31 April), month 13,
    // hour 24, a space in place of the T and a trailing Z.
    for (const char* bad :
         {"2027-02-29T10:00:00", "2026-04-31T10:00:00", "2026-13-01T10:00:00", "2026-05-14 10:00:00",
          "2026-05-14T24:00:00", "", "yesterday", "2026-05-14T10:00:00Z"})
        EXPECT_FALSE(LocalDateTime::FromIso(bad).has_value()) << bad;
}

TEST(GameClock, SetTimeRunsOnWithRealTime) {
    ShellWorld w;
    // Two seconds before the year ends, so a run of three seconds crosses midnight and stops one
    // second into 1 January.
    GameClock::Set(*LocalDateTime::FromIso("2026-12-31T23:59:58"));
    EXPECT_TRUE(GameClock::IsSet());
    w.Run(3.0);
    EXPECT_EQ(GameClock::Now().ToIso(), "2027-01-01T00:00:01");
    GameClock::UseSystemClock();
    EXPECT_FALSE(GameClock::IsSet());
}

} // namespace
} // namespace game
