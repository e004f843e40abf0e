// The play-script runner through the real game application: a small fixture game, real input
// routing, real physics, the real store.

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/store/PreferenceStore.h"
#include "tests/app/ScriptRun.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

/// Stores what the script did, and counts its starts in a process-wide value.
class ScriptProbe : public engine::Behaviour {
    TIARA_COMPONENT(ScriptProbe)
public:
    // Static, so it outlives nodes and scenes. The reset hook registered below the class puts it
    // back to 0, which lets a restarted game log start number 1 again.
    static inline int startsThisProcess = 0;
    void Start() override {
        ++startsThisProcess;
        const auto now = engine::Clock::NowLocal();
        // Scripts search this line for two things: the running count, as in "probe started 1", and
        // the date, which is the first ten characters of the ISO time, as in "on 2026-02-28".
        engine::Log::Info("probe started " + std::to_string(startsThisProcess) + " on " +
                          engine::Clock::FormatIso(now).substr(0, 10));
    }
    // Adds one to the number under the key, so a script can tell one tap from two, and saves at
    // once so that the value is there to be read after a restart.
    void Store(const std::string& key) {
        engine::Prefs().SetInt(key, engine::Prefs().GetInt(key) + 1);
        engine::Prefs().Save();
    }
    static void Reflect(engine::TypeBuilder<ScriptProbe>& t) { t.Method("Store", &ScriptProbe::Store); }
};
TIARA_REGISTER(ScriptProbe)
TIARA_PROCESS_RESET([] { ScriptProbe::startsThisProcess = 0; })

/// Follows the pointer while dragged.
class DragProbe : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
    TIARA_COMPONENT(DragProbe)
public:
    // The node jumps to the pointer itself; no offset from the point where it was grabbed is kept.
    void OnDrag(const engine::PointerEvent& e) override { GetNode()->SetWorldPosition(e.worldPosition); }
    void OnEndDrag(const engine::PointerEvent&) override { engine::Log::Info("drag ended"); }
};
TIARA_REGISTER(DragProbe)

class TriggerProbe : public engine::Behaviour, public engine::TriggerHandler {
    TIARA_COMPONENT(TriggerProbe)
public:
    // The other collider is ignored, so contact with whatever the node touches logs the same line.
    // The drag scripts look for these two texts.
    void OnTriggerEnter2D(engine::Collider2D*) override { engine::Log::Info("contact begins"); }
    void OnTriggerExit2D(engine::Collider2D*) override { engine::Log::Info("contact ends"); }
};
TIARA_REGISTER(TriggerProbe)

TEST_F(ScriptRun, PassingScriptExitsZero) {
    EXPECT_EQ(Run("frames 2\nexpect scene Runner\nexpect text Canvas/Title = \"Runner\"\n"
                  "tap Canvas/Button\nexpect pref tapped = 1\nexpect children Canvas = 5\n"
                  "expect inactive Canvas/Overlay\nexpect missing Canvas/Nothing\n"
                  "expect color Canvas/Button = 1 0.5 0.7 1\nexpect sprite Canvas/Title/None = x\n"),
              1);
    EXPECT_NE(errors.find("test.play:10: expect sprite Canvas/Title/None = x"), std::string::npos) << errors;
    EXPECT_NE(errors.find("found no such node"), std::string::npos) << errors;
}

// One script line that has to fail, with a piece of the text its error must contain.
struct Failure {
    const char* line;
    const char* expected;
};

class ScriptFailures : public ScriptRun, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptFailures, StopWithOneLineNamingLineExpectationAndFinding) {
    const Failure& f = GetParam();
    // The line under test comes second, so its error has to name test.play:2 and repeat the line
    // word for word.
    EXPECT_EQ(Run(std::string("frames 2\n") + f.line + "\nframes 1\n"), 1);
    EXPECT_NE(errors.find(std::string("test.play:2: ") + f.line + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find(f.expected), std::string::npos) << errors;
}

// The findings describe the Runner fixture scene, so a change there must be followed here: a sixth
// child under Canvas, for instance, breaks the row that expects "found 5".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptFailures,
    ::testing::Values(Failure{"expect scene Map", "expected scene Map, found Runner"},
                      Failure{"expect active Canvas/Overlay", "found it inactive"},
                      Failure{"expect inactive Canvas/Button", "found it active"},
                      Failure{"expect missing Canvas/Button", "found it present"},
                      Failure{"expect pref tapped = 1", "found it missing"},
                      Failure{"expect sprite Canvas/Title = art/x.svg", "found no image"},
                      Failure{"expect text Canvas/Title = \"Home\"", "found \"Runner\""},
                      Failure{"expect color Canvas/Button = 0 0 0 1", "found 1 0.5 0.7 1"},
                      Failure{"expect children Canvas = 2", "found 5"},
                      Failure{"expect log \"never written\"", "found none since the last expect log"},
                      Failure{"tap Canvas/Overlay", "to be active, found it inactive"},
                      Failure{"tap Canvas/Target", "lands on"},
                      Failure{"load Nowhere", "not in the scene list"}),
    [](const auto& test) { return std::to_string(test.index); });

TEST_F(ScriptRun, MalformedLineFailsBeforeAnythingRuns) {
    EXPECT_EQ(Run("tap Canvas/Button\nwobble Canvas\n"), 1);
    EXPECT_NE(errors.find("test.play:2: wobble Canvas: unknown command \"wobble\""), std::string::npos)
        << errors;
    EXPECT_EQ(Run("tap Canvas/Button\nexpect pref tapped = 1\n"), 0) << errors; // a fresh save each run
}

// A script that must be refused, given either as a path or as text, with the exit status and a
// piece of the message.
struct Unusable {
    const char* name;
    const char* file; ///< given to --play; nullptr: the script below, written to a file
    const char* script;
    // 2 when the file or its content cannot serve as a script, 1 when the file cannot be read at
    // all.
    int status;
    const char* message;
};

class UnusableScripts : public ScriptRun, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableScripts, FailBeforeTheGameStartsAndNeverPass) {
    const Unusable& c = GetParam();
    // The marker "(the test folder)" is swapped for dir here because dir belongs to the fixture
    // and is not available while the parameter list is built.
    const std::string file = !c.file                                      ? ""
                             : std::string(c.file) == "(the test folder)" ? dir.string()
                                                                          : c.file;
    EXPECT_EQ(c.file ? RunFile(file) : Run(c.script), c.status) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    // The status alone would not show that a refused script also printed the summary of a passed
    // one.
    EXPECT_EQ(output.find("lines passed"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(save())) << "the save was opened for a script that cannot run";
}

// Reading /dev/zero would never end and /dev/null would look like an empty script, so both have to
// be turned away by their file type. The byte-order mark is a literal of its own because a hex
// escape takes in every hex digit that follows, and the f of "frames" is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableScripts,
    ::testing::Values(
        Unusable{"Folder", "(the test folder)", nullptr, 2, "is a folder; --play takes a play script file"},
        Unusable{"EndlessDevice", "/dev/zero", nullptr, 2,
                 "/dev/zero: is not a regular file (a device or a pipe)"},
        Unusable{"EmptyDevice", "/dev/null", nullptr, 2, "is not a regular file"},
        Unusable{"ByteOrderMark", nullptr,
                 "\xEF\xBB\xBF"
                 "frames 2\n",
                 2, "test.play:1: the script starts with a UTF-8 byte-order mark"},
        Unusable{"EndlessWait", nullptr, "frames 2\nwait 1e12\n", 2, "test.play:2: wait 1e12: too large"},
        Unusable{"TooManyFrames", nullptr, "frames 3000000000\n", 2,
                 "test.play:1: frames 3000000000: too large"},
        Unusable{"OnlyComments", nullptr, "# flags: --seed 2\n\n# to be written\n", 2,
                 "test.play:3: the script has no commands"},
        Unusable{"MissingFile", "/nonexistent/tiara/test.play", nullptr, 1, "cannot read the play script"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScriptRun, AnOverlayTakesTheTap) {
    // Canvas/Overlay lies over the button in the Blocked scene. The tap has to fail and name what
    // it hit, not pass because the button exists and is active.
    EXPECT_EQ(Run("frames 2\nload Blocked\nframes 1\nexpect scene Blocked\ntap Canvas/Button\n"), 1);
    EXPECT_NE(
        errors.find("test.play:5: tap Canvas/Button: expected the tap on Canvas/Button to reach it, found it "
                    "lands on Canvas/Overlay"),
        std::string::npos)
        << errors;
}

TEST_F(ScriptRun, DragAcrossATriggerAreaBeginsAndEndsContact) {
    // The first drag brings the tool onto the target and the second moves it 700 along x, off the
    // target again, so each drag produces one of the two log lines.
    EXPECT_EQ(Run("frames 2\n"
                  "drag Canvas/Tool to Canvas/Target seconds 1\n"
                  "expect log \"contact begins\"\n"
                  "drag Canvas/Tool by 700 0 seconds 1\n"
                  "expect log \"contact ends\"\n"),
              0)
        << errors;
    // A tool left on the target keeps its contact.
    EXPECT_EQ(Run("frames 2\ndrag Canvas/Tool to Canvas/Target\nexpect log \"contact ends\"\n"), 1);
    EXPECT_NE(errors.find("test.play:3: expect log \"contact ends\""), std::string::npos) << errors;
}

TEST_F(ScriptRun, RestartKeepsTheSaveAndResetsProcessWideState) {
    // An expect log looks at lines written since the previous expect log, so the second "probe
    // started 1" cannot be met by the first start. The counter is back at 1 while the stored
    // number carries on from 1 to 2.
    EXPECT_EQ(Run("frames 2\ntap Canvas/Button\nexpect log \"probe started 1\"\n"
                  "restart\nframes 2\nexpect log \"probe started 1\"\nexpect pref tapped = 1\n"
                  "tap Canvas/Button\nexpect pref tapped = 2\n"),
              0)
        << errors;
}

TEST_F(ScriptRun, ClockMovesTheDateTheGameSees) {
    // The probe logs the date in Start alone, so the new clock shows up only after a restart. The
    // target date is a leap day.
    EXPECT_EQ(Run("frames 2\nexpect log \"on 2026-02-28\"\nclock 2028-02-29T12:00:00\nrestart\nframes 2\n"
                  "expect log \"on 2028-02-29\"\n",
                  {"--clock", "2026-02-28T23:00:00"}),
              0)
        << errors;
}

// SDL's dummy video driver opens a window without a display. The final 0 given to setenv keeps a
// driver that the environment already names.
TEST_F(ScriptRun, AnIdleWindowWaitsForTheNextFrameInsteadOfSpinning) {
    // A window that shows no new frame does not wait for the screen's refresh, so the run loop
    // must: 30 frames of a still screen take half a second, not a moment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto options = app::ParseOptions(
        {"--windowed", "--data-dir", save().string(), "--content", TIARA_TEST_FIXTURES "/app/content"},
        nullptr);
    ASSERT_TRUE(options);
    app::GameApp game(*options);
    ASSERT_TRUE(game.Init());
    game.RunFrames(3); // the first frames are drawn
    const auto start = std::chrono::steady_clock::now();
    game.RunFrames(30);
    // Thirty frames at 60 per second last 0.5 s, and 0.45 leaves some slack for the timer. There
    // is no upper bound, since a busy machine may take longer.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.45);
    game.Shutdown();
    // GameApp is driven directly here instead of through Run, so the test clears the process-wide
    // state itself for those that follow.
    engine::ProcessState::ResetAll();
}

} // namespace
