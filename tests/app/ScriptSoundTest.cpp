// Scripts check the game's sound player by the names game code plays sounds with. The fixture
// scene Sounds has the real sound player with a few sources: the menu music and the second shout
// play from the start, the tool-take sound and the first shout are authored muted, Welding has no
// source; a button plays Hammering (a 0.3 s clip) and another mutes every source.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

struct SoundCase {
    const char* name;
    const char* lines;   ///< after "frames 2"
    const char* failure; ///< what the error line says; nullptr: the script passes
};

class ScriptSounds : public ScriptRun, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ScriptSounds, AreCheckedByName) {
    const SoundCase& c = GetParam();
    const int status = Run(std::string("frames 2\n") + c.lines + "\n", {"--scene", "Sounds"});
    if (!c.failure) {
        EXPECT_EQ(status, 0) << errors;
        return;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find(c.failure), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSounds,
    ::testing::Values(
        SoundCase{
            "AtStart",
            "expect sound MenuMusic playing\nexpect sound GameplayMusic stopped\n"
            "expect sound Hammering stopped\nexpect sound ToolTake muted\nexpect sound ToolTake stopped",
            nullptr},
        SoundCase{"PlaysThenEnds",
                  "tap Canvas/Hammer\nexpect sound Hammering playing\nwait 0.5\n"
                  "expect sound Hammering stopped",
                  nullptr},
        // Any shout playing makes the shouts play; only all of them muted makes them muted.
        SoundCase{"ShoutsPlayWhenOnePlays", "expect sound DressUpShout playing", nullptr},
        SoundCase{"ShoutsAreNotMutedWhileOneIsNot", "expect sound DressUpShout muted",
                  "expect sound DressUpShout muted: expected sound DressUpShout muted, found it not muted "
                  "(playing)"},
        SoundCase{"MutedWhilePlaying",
                  "tap Canvas/Mute\nexpect sound DressUpShout muted\n"
                  "expect sound MenuMusic muted\nexpect sound MenuMusic playing",
                  nullptr},
        SoundCase{"UnmutedIsTheOpposite",
                  "expect sound MenuMusic unmuted\nexpect sound DressUpShout unmuted\n"
                  "tap Canvas/Mute\nexpect sound MenuMusic unmuted",
                  "expected sound MenuMusic unmuted, found it muted (playing)"},
        SoundCase{"StoppedIsNotPlaying", "expect sound Hammering playing",
                  "expected sound Hammering playing, found it stopped"},
        SoundCase{"PlayingIsNotStopped", "expect sound MenuMusic stopped",
                  "expected sound MenuMusic stopped, found it playing"},
        SoundCase{"MutedShowsInTheFinding", "expect sound ToolTake playing",
                  "expected sound ToolTake playing, found it stopped (muted)"},
        SoundCase{"NameWithoutASource", "expect sound Welding stopped",
                  "expected sound Welding stopped, found no source for it"},
        SoundCase{"UnknownName", "expect sound Trumpet stopped",
                  "expected sound Trumpet stopped, found no sound by that name (dump sounds lists them)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScriptRun, DumpSoundsListsEveryNameWithItsState) {
    ASSERT_EQ(Run("frames 2\ntap Canvas/Mute\ndump sounds\n", {"--scene", "Sounds"}), 0) << errors;
    for (const char* line : {"\nMenuMusic playing muted\n", "\nGameplayMusic stopped muted\n",
                             "\nHammering stopped muted\n", "\nWelding (no source for it)\n",
                             "\nDressUpShout playing muted\n", "\nMakeUpChosen (no source for it)\n"})
        EXPECT_NE(("\n" + output).find(line), std::string::npos) << line << output;
}

TEST_F(ScriptRun, WithoutASoundPlayerSoundChecksSaySo) {
    EXPECT_EQ(Run("frames 2\ndump sounds\n"), 0) << errors;
    EXPECT_NE(output.find("(no sound player)"), std::string::npos) << output;
    EXPECT_EQ(Run("frames 2\nexpect sound MenuMusic stopped\n"), 1);
    EXPECT_NE(errors.find("expected sound MenuMusic stopped, found no sound player"), std::string::npos)
        << errors;
}

} // namespace
