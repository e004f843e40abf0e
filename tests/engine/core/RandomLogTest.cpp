// The random generator and the log.

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Consecutive calls continue one shared sequence, so two runs compare equal only after the same
// seed and the same draws in the same order.
std::vector<int> Draws(int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(engine::Random::Range(min, max));
    return out;
}

TEST(Random, ASeedMakesTheDrawsRepeatable) {
    engine::Random::Seed(1234);
    const std::vector<int> first = Draws(200, 0, 1000);
    // Drawn after the 200 integers, so the second run must reach the same point of the sequence
    // before its float can match.
    const float firstFloat = engine::Random::RangeFloat(0, 1);
    engine::Random::Seed(1234);
    EXPECT_EQ(Draws(200, 0, 1000), first);
    EXPECT_EQ(engine::Random::RangeFloat(0, 1), firstFloat);
    engine::Random::Seed(4321);
    EXPECT_NE(Draws(200, 0, 1000), first);
    // The seed is shared state that outlives the test; without this, later tests would carry on
    // from the fixed 4321 sequence.
    engine::Random::SeedRandomly();
}

TEST(Random, RangeStaysInsideMinToMaxExcludingMax) {
    struct Case {
        int min, max;
    };
    engine::Random::Seed(7);
    // The cases cover a positive range, a negative one, a single value and one that crosses zero.
    // For {-5, -2} the allowed values are -5, -4 and -3.
    for (const Case& c : {Case{3, 7}, Case{-5, -2}, Case{0, 1}, Case{-1, 2}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        // With at most four possible values, 2000 draws leave ample room for each to appear, and
        // the fixed seed keeps the outcome the same on each run.
        for (int v : Draws(2000, c.min, c.max)) {
            EXPECT_GE(v, c.min);
            EXPECT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value comes up";
    }
    // The width of this range, 2^32 - 1, does not fit in an int, so a plain max - min would
    // overflow. The lower bound needs no check because no int lies below INT_MIN.
    for (int v : Draws(1000, INT_MIN, INT_MAX))
        EXPECT_LT(v, INT_MAX);
}

TEST(Random, AnEmptyRangeGivesItsMinimum) {
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // A reversed range is treated like an empty one: the first argument comes back, not the
    // smaller one.
    EXPECT_EQ(engine::Random::Range(7, 3), 7);
    EXPECT_EQ(engine::Random::RangeFloat(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100; ++i) {
        const float f = engine::Random::RangeFloat(-1, 1);
        EXPECT_GE(f, -1);
        // Unlike the integer range, the float range is allowed to return its maximum here.
        EXPECT_LE(f, 1);
    }
}

TEST(Log, ACaptureRecordsEveryLevelAndStopsWhenItEnds) {
    // With the console off, the captures below must get their lines independently of it.
    engine::Log::SetConsoleEnabled(false);
    {
        engine::LogCapture outer;
        {
            engine::LogCapture inner;
            engine::Log::Debug("debug line");
            engine::Log::Info("info line");
            engine::Log::Warning("warning line");
            engine::Log::Error("error line");
            EXPECT_EQ(inner.Lines(),
                      (std::vector<std::string>{"debug line", "info line", "warning line", "error line"}));
            EXPECT_TRUE(inner.Contains("warning"));
            EXPECT_EQ(inner.Count("line"), 4u);
            EXPECT_EQ(inner.Count("nothing"), 0u);
            inner.Clear();
            EXPECT_TRUE(inner.Lines().empty());
        }
        engine::Log::Info("after inner");
        // Four lines from the inner block plus this one: nested captures both record, and clearing
        // the inner one left the outer untouched.
        EXPECT_EQ(outer.Lines().size(), 5u);
        EXPECT_EQ(outer.Lines().back(), "after inner");
    }
    engine::Log::SetConsoleEnabled(true);
}

TEST(Log, ADisabledLogWritesNothingAnywhere) {
    engine::LogCapture capture;
    std::vector<std::string> sink;
    const auto id =
        engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { sink.emplace_back(line); });
    engine::Log::SetEnabled(false);
    EXPECT_FALSE(engine::Log::Enabled());
    testing::internal::CaptureStderr();
    engine::Log::Error("switched off");
    const std::string err = testing::internal::GetCapturedStderr();
    engine::Log::SetEnabled(true);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(sink.empty());

    // Switched on again, the console and the sinks hear it.
    testing::internal::CaptureStderr();
    engine::Log::Error("switched on");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error: switched on"), std::string::npos);
    // The sink's lambda holds a reference to the local vector, so it has to be removed before that
    // vector goes out of scope.
    engine::Log::RemoveSink(id);
    engine::Log::Info("sink removed");
    EXPECT_EQ(sink, (std::vector<std::string>{"switched on"}));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"switched on", "sink removed"}));
}

TEST(Log, TheConsoleLevelAndSwitchLeaveTheSinksAlone) {
    engine::LogCapture capture;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    testing::internal::CaptureStderr();
    engine::Log::Info("quiet info");
    engine::Log::Warning("loud warning");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("quiet info"), std::string::npos);
    EXPECT_NE(err.find("warning: loud warning"), std::string::npos);
    // The console level is global, so it is set back to Info for the steps and tests that follow.
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);

    engine::Log::SetConsoleEnabled(false);
    testing::internal::CaptureStderr();
    engine::Log::Error("to the sinks only");
    err = testing::internal::GetCapturedStderr();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"quiet info", "loud warning", "to the sinks only"}));
}

} // namespace
