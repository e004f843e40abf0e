// A play script is checked whole before it runs: a malformed line fails with its file and line.

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/PlayScript.h"

namespace {

// A faulty script line and a fragment of the complaint it must cause.
struct BadLine {
    const char* line;
    const char* complaint;
};

class PlayScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptRejects, NamesFileLineAndWhatIsWrong) {
    const BadLine& c = GetParam();
    // Two valid lines go first, a comment and a command, so the bad line is the third. The
    // expected "demo.play:3: " therefore also checks that comment lines are counted.
    const std::string text = std::string("# a comment\nwait 1\n") + c.line + "\n";
    std::string error;
    auto script = app::PlayScript::Parse(text, "demo.play", &error);
    // One bad line rejects the whole script: no value comes back, not even the valid `wait 1`
    // before it.
    EXPECT_FALSE(script.has_value());
    EXPECT_NE(error.find("demo.play:3: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
}

// The cases cover missing arguments, wrong numbers, wrong keywords and open quotes. `clock
// 2026-02-30T10:00:00` has the right form but names a day that does not exist, so the date itself
// is checked as well. An unknown word after `expect` gets its own complaint, apart from an unknown
// command.
INSTANTIATE_TEST_SUITE_P(Lines, PlayScriptRejects,
                         ::testing::Values(BadLine{"jump Canvas", "unknown command \"jump\""},
                                           BadLine{"wait", "usage: wait SECONDS"},
                                           BadLine{"wait -1", "usage: wait SECONDS"},
                                           BadLine{"frames x", "usage: frames N"},
                                           BadLine{"tap", "usage: tap PATH"},
                                           BadLine{"drag A into B", "usage: drag"},
                                           BadLine{"drag A by 10", "usage: drag"},
                                           BadLine{"drag A to B seconds", "usage: drag"},
                                           BadLine{"rub A to B", "usage: rub"},
                                           BadLine{"tap-at 10", "usage: tap-at X Y"},
                                           BadLine{"key home", "usage: key back"},
                                           BadLine{"clock 2026-02-30T10:00:00", "usage: clock"},
                                           BadLine{"clock tomorrow", "usage: clock"},
                                           BadLine{"expect pref Key 5", "usage: expect pref"},
                                           BadLine{"expect text A = unquoted", "usage: expect text"},
                                           BadLine{"expect color A = 1 1 1", "usage: expect color"},
                                           BadLine{"expect log \"not closed", "quoted text is not closed"},
                                           BadLine{"expect weather sunny", "unknown expectation"},
                                           BadLine{"release now", "usage: release"}),
                         [](const auto& test) { return "line" + std::to_string(test.index); });

TEST(PlayScript, KeepsQuotedTextsAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto script = app::PlayScript::Parse("\n  # intro\ntap Canvas/Play   # the big button\n"
                                         "expect text Canvas/Title = \"Tiara # Atelier\"\n",
                                         "s.play", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Commands().size(), 2u);
    EXPECT_EQ(script->Commands()[0].line, 3);
    // The words are `tap` and its path; the comment behind them has been cut off.
    EXPECT_EQ(script->Commands()[0].args.size(), 2u);
    EXPECT_EQ(script->Commands()[1].line, 4);
    // Inside quotes a # is ordinary text, so the title is kept whole and the command's text is the
    // line as written.
    EXPECT_EQ(script->Commands()[1].text, "expect text Canvas/Title = \"Tiara # Atelier\"");
}

TEST(PlayScript, ReadsClockAsLocalTime) {
    const auto a = app::PlayScript::ParseClock("2026-12-31T23:59:59");
    const auto b = app::PlayScript::ParseClock("2027-01-01T00:00:00");
    ASSERT_TRUE(a && b);
    // The two times lie one second apart across the end of a year, which shows that the result
    // counts seconds and carries correctly from day to month to year.
    EXPECT_EQ(*b - *a, 1);
    // 29 February is accepted for 2028, a leap year, and refused for 2027.
    EXPECT_TRUE(app::PlayScript::ParseClock("2028-02-29T12:00:00"));
    EXPECT_FALSE(app::PlayScript::ParseClock("2027-02-29T12:00:00"));
}

// A command line, whether it must be accepted, and the reason expected if not. The reason is not
// looked at for accepted lines.
struct FlagCase {
    std::vector<std::string> args;
    bool ok;
    const char* error;
};

class GameFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(GameFlags, AreReadOrRejectedWithAReason) {
    std::string error;
    auto o = app::ParseOptions(GetParam().args, &error);
    EXPECT_EQ(o.has_value(), GetParam().ok) << error;
    if (!GetParam().ok) {
        // Only rejected cases are compared, by fragment, so the rest of the message may change
        // freely.
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    }
}

// The first two cases combine flags that take a value with flags that take none. `--play` as the
// last argument has nothing after it to use as a file, and `-3` is refused because a seed may not
// be negative.
INSTANTIATE_TEST_SUITE_P(
    Flags, GameFlags,
    ::testing::Values(FlagCase{{"--headless", "--play", "a.play", "--seed", "7", "--fast"}, true, ""},
                      FlagCase{{"--ads", "fail", "--clock", "2026-01-01T08:00:00", "--size", "800x600"}, true, ""},
                      FlagCase{{"--ads", "sometimes"}, false, "--ads takes demo, off or fail"},
                      FlagCase{{"--seed", "-3"}, false, "--seed needs a whole number"},
                      FlagCase{{"--clock", "yesterday"}, false, "--clock needs"},
                      FlagCase{{"--size", "12"}, false, "--size needs"},
                      FlagCase{{"--play"}, false, "--play needs a script file"},
                      FlagCase{{"--colour"}, false, "unknown flag --colour"}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

// A plain test: gtest lists it under GameFlags, while the parametrised cases appear under
// Flags/GameFlags.
TEST(GameFlags, HelpListsEveryFlag) {
    const std::string help = app::HelpText();
    // The list is kept by hand, so a new flag is checked against the help text only once it is
    // added here.
    for (const char* flag : {"--headless", "--windowed", "--fullscreen", "--play", "--scene", "--data-dir", "--seed",
                             "--ads", "--clock", "--fast", "--screenshot", "--contact-sheet", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

} // namespace
