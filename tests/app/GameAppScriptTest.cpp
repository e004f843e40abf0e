// The play-script runner through the real game application: a small fixture game, real input
// routing, real physics, the real store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/store/PreferenceStore.h"

namespace {

/// Stores what the script did, and counts its starts in a process-wide value.
class ScriptProbe : public engine::Behaviour {
    TIARA_COMPONENT(ScriptProbe)
public:
    // Counts starts since the last process reset, not since the last scene load. The reset
    // callback registered below puts it back to 0, which is how a test can tell a restart from a
    // continued run.
    static inline int startsThisProcess = 0;
    void Start() override {
        ++startsThisProcess;
        const auto now = engine::Clock::NowLocal();
        // The first ten characters of the ISO form are the date alone: "2026-02-28T23:00:00" is
        // logged as "2026-02-28", so a few frames of running time do not change the line.
        engine::Log::Info("probe started " + std::to_string(startsThisProcess) + " on " +
                          engine::Clock::FormatIso(now).substr(0, 10));
    }
    void Store(const std::string& key) {
        // Each call adds one, so the stored number tells how many taps arrived. The scripts expect
        // 1 after the first tap on a new save and 2 after another one following a restart.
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
    // The node jumps to the pointer on each drag event, so a scripted drag carries it, with
    // whatever collider it has, across the target area.
    void OnDrag(const engine::PointerEvent& e) override { GetNode()->SetWorldPosition(e.worldPosition); }
    void OnEndDrag(const engine::PointerEvent&) override { engine::Log::Info("drag ended"); }
};
TIARA_REGISTER(DragProbe)

class TriggerProbe : public engine::Behaviour, public engine::TriggerHandler {
    TIARA_COMPONENT(TriggerProbe)
public:
    // The scripts find these two messages with `expect log`, so the wording here and in the drag
    // test must stay the same.
    void OnTriggerEnter2D(engine::Collider2D*) override { engine::Log::Info("contact begins"); }
    void OnTriggerExit2D(engine::Collider2D*) override { engine::Log::Info("contact ends"); }
};
TIARA_REGISTER(TriggerProbe)

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix gives each test its own directory, so tests do not read each other's
        // saves. Several runs within one test are handed the same save directory below it.
        dir = std::filesystem::temp_directory_path() /
              ("tiara-script-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Runs a script against the fixture game; the exit status, with stderr in `errors`.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        // Messages from the runner begin with this file name, which is why the tests search for
        // "test.play:" and a line number.
        const auto file = dir / "test.play";
        // The temporary stream is closed at the end of this statement, so the script is fully on
        // disk before the game opens it.
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--headless", "--fast", "--play", file.string(), "--data-dir",
                                         (dir / "save").string(), "--content", TIARA_TEST_FIXTURES "/app/content"};
        // Flags of a single test, such as `--clock`, are added after the common ones.
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = app::ParseOptions(args, &error);
        EXPECT_TRUE(options) << error;
        ::testing::internal::CaptureStderr();
        int status = 0;
        {
            // The inner block destroys the game before stderr is collected and before process
            // state is reset, so messages written during shutdown are captured too.
            app::GameApp game(*options);
            status = game.Run();
        }
        errors = ::testing::internal::GetCapturedStderr();
        // The game runs inside the test process, so nothing process-wide ends with it. Without
        // these two resets the probe's start count and a clock set by one run would carry over
        // into the next.
        engine::ProcessState::ResetAll();
        engine::Clock::Clear();
        return status;
    }

    std::filesystem::path dir;
    // Holds the output of the latest run only; a second Run in the same test replaces it.
    std::string errors;
};

TEST_F(ScriptRun, PassingScriptExitsZero) {
    EXPECT_EQ(Run("frames 2\nexpect scene Runner\nexpect text Canvas/Title = \"Runner\"\n"
                  "tap Canvas/Button\nexpect pref tapped = 1\nexpect children Canvas = 5\n"
                  "expect inactive Canvas/Overlay\nexpect missing Canvas/Nothing\n"
                  "expect color Canvas/Button = 1 0.5 0.7 1\nexpect sprite Canvas/Title/None = x\n"),
              1);
    EXPECT_NE(errors.find("test.play:10: expect sprite Canvas/Title/None = x"), std::string::npos) << errors;
    EXPECT_NE(errors.find("found no such node"), std::string::npos) << errors;
}

// One script line that must fail, and a piece of the message that must explain it.
struct Failure {
    const char* line;
    const char* expected;
};

// ScriptRun already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ScriptFailures : public ScriptRun, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptFailures, StopWithOneLineNamingLineExpectationAndFinding) {
    const Failure& f = GetParam();
    // The leading `frames 2` gives the scene time to start and makes the tested line number 2 in
    // every case.
    EXPECT_EQ(Run(std::string("frames 2\n") + f.line + "\nframes 1\n"), 1);
    EXPECT_NE(errors.find(std::string("test.play:2: ") + f.line + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find(f.expected), std::string::npos) << errors;
}

// The generated names use the case index because gtest allows only letters, digits and underscores
// there, and the script lines contain spaces and slashes. A case inserted in the middle renumbers
// those after it.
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
    EXPECT_NE(errors.find("test.play:2: wobble Canvas: unknown command \"wobble\""), std::string::npos) << errors;
    EXPECT_EQ(Run("tap Canvas/Button\nexpect pref tapped = 1\n"), 0) << errors; // a fresh save each run
}

TEST_F(ScriptRun, AnOverlayTakesTheTap) {
    // The button exists in this scene as well, but the overlay lies above it. The failure has to
    // name the node that would really receive the tap.
    EXPECT_EQ(Run("frames 2\nload Blocked\nframes 1\nexpect scene Blocked\ntap Canvas/Button\n"), 1);
    EXPECT_NE(errors.find("test.play:5: tap Canvas/Button: expected the tap on Canvas/Button to reach it, found it "
                          "lands on Canvas/Overlay"),
              std::string::npos)
        << errors;
}

TEST_F(ScriptRun, DragAcrossATriggerAreaBeginsAndEndsContact) {
    // The first drag ends on the target and the second moves 700 along x to leave it, so the two
    // messages must appear in that order.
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
    // `expect log` looks only at lines written since the previous `expect log`, so the second
    // "probe started 1" must come from the restarted game. The start count begins again while the
    // stored taps go on from 1 to 2.
    EXPECT_EQ(Run("frames 2\ntap Canvas/Button\nexpect log \"probe started 1\"\n"
                  "restart\nframes 2\nexpect log \"probe started 1\"\nexpect pref tapped = 1\n"
                  "tap Canvas/Button\nexpect pref tapped = 2\n"),
              0)
        << errors;
}

TEST_F(ScriptRun, ClockMovesTheDateTheGameSees) {
    // The probe logs the date only when it starts, so the restart is needed to see the new one. It
    // also shows that a clock set by the script outlives a restart. 2028 is a leap year, so 29
    // February is a real date.
    EXPECT_EQ(Run("frames 2\nexpect log \"on 2026-02-28\"\nclock 2028-02-29T12:00:00\nrestart\nframes 2\n"
                  "expect log \"on 2028-02-29\"\n",
                  {"--clock", "2026-02-28T23:00:00"}),
              0)
        << errors;
}

} // namespace
