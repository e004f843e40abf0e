// A play script is checked whole before it runs: a malformed line fails with its file and line.

#include "app/Options.h"
#include "app/PlayScript.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// One malformed script line, a piece of the complaint it must cause, and the status Parse must
// report.
struct BadLine {
    const char* line;
    const char* complaint;
    // Rows that give no status expect kScriptFailed, the result for a line written wrongly. Rows
    // whose number is too large to run give kUnusable instead.
    int status = app::kScriptFailed;
};

class PlayScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptRejects, NamesFileLineAndWhatIsWrong) {
    const BadLine& c = GetParam();
    // A comment and a valid command come first, so the bad line is the third. The check on
    // "demo.play:3" thereby also shows that comment lines count.
    const std::string text = std::string("# a comment\nwait 1\n") + c.line + "\n";
    std::string error;
    // Starts at -1 so that a Parse which forgets to write the status does not match by luck.
    int status = -1;
    auto script = app::PlayScript::Parse(text, "demo.play", &error, &status);
    EXPECT_FALSE(script.has_value());
    EXPECT_NE(error.find(std::string("demo.play:3: ") + c.line + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
    EXPECT_EQ(status, c.status) << error;
}

constexpr int kUnusable = app::kScriptUnusable;

// The limits follow from a frame count held in a signed 32-bit integer at 60 frames per second:
// 2147483647 / 60 is 35791394.1, so 35791394 seconds still fit and 35791395 would need 2147483700
// frames. The path "#0/Title" is quoted because a bare # at the start of a word would begin a
// comment, leaving tap without its path.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptRejects,
    ::testing::Values(
        BadLine{"jump Canvas", "unknown command \"jump\""}, BadLine{"wait", "usage: wait SECONDS"},
        BadLine{"wait -1", "usage: wait SECONDS"}, BadLine{"wait nan", "usage: wait SECONDS"},
        BadLine{"frames x", "usage: frames N"}, BadLine{"tap", "usage: tap PATH"},
        BadLine{"drag A into B", "usage: drag"}, BadLine{"drag A by 10", "usage: drag"},
        BadLine{"drag A to B seconds", "usage: drag"}, BadLine{"rub A to B", "usage: rub"},
        BadLine{"tap-at 10", "usage: tap-at X Y"}, BadLine{"key home", "usage: key back"},
        BadLine{"clock 2026-02-30T10:00:00", "usage: clock"}, BadLine{"clock tomorrow", "usage: clock"},
        BadLine{"expect", "usage: expect WHAT ..."}, BadLine{"expect pref Key 5", "usage: expect pref"},
        BadLine{"expect text A = unquoted", "usage: expect text"},
        BadLine{"expect color A = 1 1 1", "usage: expect color"},
        BadLine{"expect children A = -1", "usage: expect children PATH = N"},
        BadLine{"expect children A = 1.5", "usage: expect children PATH = N"},
        BadLine{"expect log \"not closed", "quoted text is not closed"},
        BadLine{"expect weather sunny", "unknown expectation \"weather\""},
        BadLine{"expect sound MenuMusic loud", "usage: expect sound NAME playing|stopped|muted"},
        BadLine{"expect sound playing", "usage: expect sound NAME playing|stopped|muted"},
        BadLine{"dump weather", "usage: dump prefs or dump tree [PATH] or dump sounds"},
        BadLine{"dump tree A B", "usage: dump tree [PATH]"}, BadLine{"release now", "usage: release"},
        // A position is #N with N a whole number from 0, after the root's name.
        BadLine{"tap Canvas/List/#x", "path segment \"#x\" is not a child position (#N, N from 0)"},
        BadLine{"expect active Canvas/#-1", "path segment \"#-1\" is not a child position"},
        BadLine{"drag A to B/#", "path segment \"#\" is not a child position"},
        BadLine{"tap \"#0/Title\"", "a path begins with the name of a root node, found \"#0\""},
        // Beyond what a frame count holds: it would wrap, so it is refused, not run.
        BadLine{"wait 1e12", "too large: at most 35791394 seconds (2147483647 frames), found 1e12",
                kUnusable},
        BadLine{"wait 35791395", "too large: at most 35791394 seconds", kUnusable},
        BadLine{"frames 1e12", "too large: at most 2147483647 frames, found 1e12", kUnusable},
        BadLine{"frames 2147483648", "too large: at most 2147483647 frames", kUnusable},
        BadLine{"drag A to B seconds 1e12", "too large: at most 35791394 seconds", kUnusable},
        BadLine{"rub A on B seconds 4e7", "too large: at most 35791394 seconds", kUnusable}),
    [](const auto& test) { return "line" + std::to_string(test.index); });

// The accepting side of the same limits: 35791394 seconds make 2147483640 frames, seven below the
// maximum. The lines are parsed and not run, so the long waits cost no time.
TEST(PlayScript, AcceptsTheLargestWaitsAndPositionsInPaths) {
    for (const char* line :
         {"wait 0", "wait 35791394", "frames 2147483647", "expect children A/#0 = 0",
          "tap Canvas/List/#0/#12", "expect text A/#3/../#0 = \"x\"", "dump sounds", "dump tree Canvas/#2",
          "expect sound DressUpShout muted", "rub A/#1 on B/#0 seconds 2"}) {
        std::string error;
        EXPECT_TRUE(app::PlayScript::Parse(std::string(line) + "\n", "ok.play", &error)) << error;
    }
}

TEST(PlayScript, ACommentStartsAWordSoPositionsStayInPaths) {
    std::string error;
    // The # of "#3" and "#1" follows a slash inside a word and stays in the path, while "# the
    // lock" and the whole second line start with one and are dropped.
    auto script =
        app::PlayScript::Parse("tap Canvas/List/#3/#1 # the lock\n#tap Canvas/Hidden\n", "s.play", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Commands().size(), 1u);
    // The command word is itself the first argument, so the path is at index 1.
    EXPECT_EQ(script->Commands()[0].args, (std::vector<std::string>{"tap", "Canvas/List/#3/#1"}));
}

TEST(PlayScript, RefusesAByteOrderMarkWithTheStatusOfAnUnusableScript) {
    // The second text would have no commands even without its mark, yet the mark is what must be
    // reported. The third begins with the UTF-16 little-endian mark; being a plain C string it
    // ends at its first zero byte, so Parse receives just the mark and the w.
    for (const char* text : {"\xEF\xBB\xBFwait 1\n", "\xEF\xBB\xBF# only a comment\n", "\xFF\xFEw\0a\0"}) {
        std::string error;
        int status = -1;
        EXPECT_FALSE(app::PlayScript::Parse(text, "bom.play", &error, &status));
        EXPECT_EQ(status, app::kScriptUnusable);
        EXPECT_TRUE(error.starts_with("bom.play:1: ")) << error;
        EXPECT_NE(error.find("byte-order mark"), std::string::npos) << error;
    }
}

TEST(PlayScript, RefusesAScriptWithNoCommandAsUnusable) {
    // Empty text, blank lines, indented comments and bare spaces all come to the same result. If
    // such a script were accepted, it would pass without having checked a thing.
    for (const char* text : {"", "\n\n", "# flags: --seed 3\n   # nothing else\n\t\n", "   "}) {
        std::string error;
        int status = -1;
        EXPECT_FALSE(app::PlayScript::Parse(text, "empty.play", &error, &status)) << text;
        EXPECT_EQ(status, app::kScriptUnusable);
        EXPECT_NE(error.find("the script has no commands"), std::string::npos) << error;
    }
}

TEST(PlayScript, KeepsQuotedTextsAndSkipsCommentsAndBlankLines) {
    std::string error;
    // The # in "Tiara # Atelier" starts a word as well, but it stands between quotes and so
    // belongs to the text.
    auto script = app::PlayScript::Parse("\n  # intro\ntap Canvas/Play   # the big button\n"
                                         "expect text Canvas/Title = \"Tiara # Atelier\"\n",
                                         "s.play", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Commands().size(), 2u);
    EXPECT_EQ(script->Commands()[0].line, 3);
    EXPECT_EQ(script->Commands()[0].args.size(), 2u);
    EXPECT_EQ(script->Commands()[1].line, 4);
    // The stored text keeps the quotes as written; error messages repeat the line in this form.
    EXPECT_EQ(script->Commands()[1].text, "expect text Canvas/Title = \"Tiara # Atelier\"");
}

TEST(PlayScript, ReadsClockAsLocalTime) {
    const auto a = app::PlayScript::ParseClock("2026-12-31T23:59:59");
    const auto b = app::PlayScript::ParseClock("2027-01-01T00:00:00");
    ASSERT_TRUE(a && b);
    // Just the difference is checked, one second across the turn of the year, because the value of
    // a local time depends on the machine's time zone.
    EXPECT_EQ(*b - *a, 1);
    // 2028 is a leap year and 2027 is not, so the same day and month is a date in one and must be
    // refused in the other.
    EXPECT_TRUE(app::PlayScript::ParseClock("2028-02-29T12:00:00"));
    EXPECT_FALSE(app::PlayScript::ParseClock("2027-02-29T12:00:00"));
}

// A command line, whether it must be accepted, and a piece of the error if it must not. The error
// text is ignored for accepted rows.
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
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    }
}

// The accepted rows combine several flags, so they also show that a flag takes its own value and
// leaves the next flag alone. The refused ones cover a value outside the known set, a negative
// seed, a size without a height, a missing value and an unknown flag.
INSTANTIATE_TEST_SUITE_P(
    Flags, GameFlags,
    ::testing::Values(FlagCase{{"--headless", "--play", "a.play", "--seed", "7", "--fast"}, true, ""},
                      FlagCase{
                          {"--ads", "fail", "--clock", "2026-01-01T08:00:00", "--size", "800x600"}, true, ""},
                      FlagCase{{"--ads", "sometimes"}, false, "--ads takes demo, off or fail"},
                      FlagCase{{"--seed", "-3"}, false, "--seed needs a whole number"},
                      FlagCase{{"--clock", "yesterday"}, false, "--clock needs"},
                      FlagCase{{"--size", "12"}, false, "--size needs"},
                      FlagCase{{"--play"}, false, "--play needs a script file"},
                      FlagCase{{"--colour"}, false, "unknown flag --colour"}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(GameFlags, HelpListsEveryFlag) {
    const std::string help = app::HelpText();
    // This list is written by hand on purpose of comparison: the next test walks the flag table,
    // and a flag that vanished from the table would go unnoticed there.
    for (const char* flag :
         {"--headless", "--windowed", "--fullscreen", "--play", "--scene", "--data-dir", "--seed", "--ads",
          "--clock", "--fast", "--screenshot", "--contact-sheet", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

TEST(GameFlags, EveryFlagIsTakenListedInTheHelpAndInTheReadme) {
    // The README is looked up beside the content folder, so the test depends on that layout.
    std::ifstream in(std::filesystem::path(TIARA_CONTENT_DIR).parent_path() / "README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string; stopping here gives one clear failure
    // instead of one for each flag.
    ASSERT_FALSE(readme.empty());
    const std::string help = app::HelpText();
    for (const app::FlagInfo& f : app::Flags()) {
        const std::string name(f.name);
        std::vector<std::string> args{name};
        // A flag that takes a value is tried with the example from its own table entry, so a new
        // flag needs an example that ParseOptions accepts.
        if (!f.value.empty()) args.emplace_back(f.example);
        std::string error;
        EXPECT_TRUE(app::ParseOptions(args, &error).has_value()) << name << ": " << error;
        if (!f.value.empty()) {
            // The same flag without its value must be refused, and the error has to name it.
            EXPECT_FALSE(app::ParseOptions({name}, &error).has_value()) << name << " without its value";
            EXPECT_NE(error.find(name), std::string::npos) << error;
        }
        const std::string shown = f.value.empty() ? name : name + " " + std::string(f.value);
        // The two leading spaces tie the match to an indented entry of the flag list, so a mention
        // in running text does not count.
        EXPECT_NE(help.find("  " + shown), std::string::npos) << shown << " is not in --help";
        // Only the opening backtick is searched for, so the README may write the flag alone or
        // together with a value.
        EXPECT_NE(readme.find("`" + name), std::string::npos) << name << " is not in README.md";
    }
    EXPECT_TRUE(app::ParseOptions({"-h"}, nullptr)->help);
}

} // namespace
