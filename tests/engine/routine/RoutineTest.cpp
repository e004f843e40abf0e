// Routines: when each kind of wait resumes, nesting, stopping, and how a routine ends with its owner.

#include "engine/routine/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using enginetest::DestructionCounter;
using enginetest::kFrame;
using enginetest::Record;
using enginetest::Trace;
using FrameList = std::vector<std::uint64_t>;
using Lines = std::vector<std::string>;

namespace {

// Runs small coroutines on the engine at fixed frame times and checks the frame and the order in
// which each one resumes. They push frame numbers into lists owned by the test and write lines
// into a shared trace, where "-- n" marks a new frame; counters held as coroutine locals show when
// a coroutine's frame is destroyed. StartRoutine runs a routine up to its first wait at once, and
// the engine's passes resume it from there. Tests with several cases tear down the engine and
// reset Time in between, so the frame count starts at 0 again. The last test drives a bare
// scheduler by hand.
std::uint64_t Now() {
    return engine::Time::FrameCount();
}

// Owns the routines of the tests; writes "Update" into the trace when asked, so that a routine's
// place in the frame shows.
class RoutineHost : public engine::Behaviour {
    TIARA_COMPONENT(RoutineHost)
public:
    bool traceUpdate = false;
    // Runs after the trace line of the same Update, so what it starts or changes comes after that
    // line.
    std::function<void()> onUpdate;
    engine::RoutineHandle self;
    void Update() override {
        if (traceUpdate) Record("Update " + std::to_string(Now()));
        if (onUpdate) onUpdate();
    }
};

engine::Routine TwoWaits(float first, float second, FrameList* out) {
    co_await engine::Seconds(first);
    out->push_back(Now());
    // This wait counts from the frame that ended the first one, so the two lengths add up.
    co_await engine::Seconds(second);
    out->push_back(Now());
}

engine::Routine RealWait(float seconds, FrameList* out) {
    co_await engine::RealSeconds(seconds);
    out->push_back(Now());
}

engine::Routine FrameWaits(FrameList* out) {
    co_await engine::NextFrame();
    out->push_back(Now());
    Record("routine next frame " + std::to_string(Now()));
    // Resumes later in the frame that is already running, so the same number is pushed twice.
    co_await engine::EndOfFrame();
    out->push_back(Now());
    Record("routine end of frame " + std::to_string(Now()));
    co_await engine::NextFrame();
    out->push_back(Now());
}

// Never returns by itself and ends only with its owner. It stores step numbers, so two steps
// within one frame can be told apart.
engine::Routine EveryFixedStep(FrameList* steps) {
    for (;;) {
        co_await engine::NextFixedStep();
        steps->push_back(engine::Time::FixedStepCount());
    }
}

// The condition is taken by value and so lives in the coroutine's frame across the wait. What it
// captures by reference must still outlive the routine.
engine::Routine Until(std::function<bool()> condition, FrameList* out) {
    Record("until begins");
    co_await engine::WaitUntil{std::move(condition)};
    out->push_back(Now());
    Record("until resumed");
}

// The local counter sits in the coroutine's frame, so it fires both when the routine runs to its
// end and when it is stopped at a wait. With 0 frames the loop is skipped and the routine never
// suspends.
engine::Routine Child(int frames, int* destroyed) {
    DestructionCounter local(*destroyed);
    Record("child begins " + std::to_string(Now()));
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame();
    Record("child ends " + std::to_string(Now()));
}

engine::Routine Parent(int childFrames, int* destroyed) {
    DestructionCounter local(*destroyed);
    Record("parent begins " + std::to_string(Now()));
    // Starts the child and suspends the parent until the child has ended. Both get the same
    // counter, so a total of 2 means that both frames are gone.
    co_await Child(childFrames, destroyed);
    Record("parent goes on " + std::to_string(Now()));
    co_await engine::NextFrame();
    Record("parent ends " + std::to_string(Now()));
}

// The name is a copy on purpose of the language rules: a reference to the caller's temporary would
// dangle after the first wait.
engine::Routine Forever(int* destroyed, std::string name) {
    DestructionCounter local(*destroyed);
    for (;;) {
        co_await engine::NextFrame();
        Record(name + " " + std::to_string(Now()));
    }
}

engine::Routine StopsItself(RoutineHost* host, int* destroyed) {
    DestructionCounter local(*destroyed);
    co_await engine::NextFrame();
    // The routine is running at this moment, so its frame cannot go away yet. The code continues
    // to the next co_await and is destroyed there.
    host->StopRoutine(host->self);
    Record("after its own stop");
    co_await engine::NextFrame();
    Record("never reached");
}

class RoutineTest : public enginetest::EngineTest {
protected:
    // The component belongs to its node, so the pointer is dead once the node, the scene or the
    // engine is gone.
    RoutineHost* Host(const std::string& name = "Host") {
        return Eng().ActiveScene().AddRoot(name)->AddComponent<RoutineHost>();
    }
};

TEST_F(RoutineTest, GameSecondsResumeOnTheFirstFrameWhoseClockHasReachedThem) {
    struct Case {
        int framesBefore;
        FrameList expected;
    };
    // At 1/60 s a frame, 0.4 s is 24 frames and 0.8 s is 48 more, counted from the starting frame.
    for (const Case& c : {Case{0, {24, 72}}, Case{7, {31, 79}}}) {
        SCOPED_TRACE(c.framesBefore);
        RoutineHost* host = Host("Host" + std::to_string(c.framesBefore));
        // The frames run before the start shift everything: started in frame 7, the waits end in
        // frames 7 + 24 = 31 and 31 + 48 = 79.
        Frames(c.framesBefore);
        FrameList resumed;
        host->StartRoutine(TwoWaits(0.4f, 0.8f, &resumed));
        while (Now() < 100)
            Frames(1);
        EXPECT_EQ(resumed, c.expected);
        // The old engine has to go first. The assignment below builds the new engine before it
        // releases the old one, so without this line two would exist at once.
        eng.reset();
        engine::Time::Reset();
        eng = std::make_unique<engine::Engine>();
    }
}

TEST_F(RoutineTest, TimeScaleStretchesGameSecondsButNotRealSeconds) {
    struct Case {
        float scale;
        FrameList game;
        FrameList real;
    };
    // At scale 0.5, 0.4 s of game time takes 48 frames and 0.8 s another 96, which gives 144. At
    // scale 0 the game clock stands still and the list stays empty, while the real wait ends in
    // frame 24 at each scale.
    const Case cases[] = {{1, {24, 72}, {24}}, {0.5f, {48, 144}, {24}}, {2, {12, 36}, {24}}, {0, {}, {24}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        RoutineHost* host = Host();
        engine::Time::SetTimeScale(c.scale);
        FrameList game, real;
        host->StartRoutine(TwoWaits(0.4f, 0.8f, &game));
        host->StartRoutine(RealWait(0.4f, &real));
        while (Now() < 200)
            Frames(1);
        EXPECT_EQ(game, c.game);
        EXPECT_EQ(real, c.real);
        eng.reset();
        engine::Time::Reset();
        eng = std::make_unique<engine::Engine>();
    }
}

TEST_F(RoutineTest, NextFrameSkipsToTheNextFrameAndEndOfFrameStaysInThisOne) {
    RoutineHost* host = Host();
    host->traceUpdate = true;
    FrameList resumed;
    host->onUpdate = [&] {
        // Started in the Update of frame 2, with that frame's routine pass still to come.
        // NextFrame must let this pass go by and resume in frame 3.
        if (Now() == 2) host->StartRoutine(FrameWaits(&resumed));
    };
    Frames(4);
    EXPECT_EQ(resumed, (FrameList{3, 3, 4}));
    EXPECT_EQ(Trace(), (Lines{"-- 1", "Update 1", "-- 2", "Update 2", "-- 3", "Update 3",
                              "routine next frame 3", "routine end of frame 3", "-- 4", "Update 4"}));
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerPhysicsStep) {
    RoutineHost* host = Host();
    FrameList steps;
    host->StartRoutine(EveryFixedStep(&steps));
    // 0.05 s frames hold two or three steps each: the routine sees every one of them.
    Frames(2, 0.05f);
    // Two frames of 0.05 s make 0.1 s, and the routine must see each of the five steps in them
    // without a gap.
    EXPECT_EQ(steps, (FrameList{1, 2, 3, 4, 5}));

    // At 1/60 s the first frame has no step, so the routine first resumes in frame 2.
    eng.reset();
    engine::Time::Reset();
    eng = std::make_unique<engine::Engine>();
    host = Host();
    FrameList stepFrames;
    // A static member takes its argument into the coroutine's frame. The captures of a lambda
    // would stay in the lambda object, which may be gone when the coroutine resumes.
    struct Local {
        static engine::Routine Run(FrameList* out) {
            for (;;) {
                co_await engine::NextFixedStep();
                out->push_back(Now());
            }
        }
    };
    host->StartRoutine(Local::Run(&stepFrames));
    Frames(4);
    EXPECT_EQ(stepFrames, (FrameList{2, 3, 4}));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrameAfterUpdate) {
    RoutineHost* host = Host();
    bool flag = false;
    // The flag turns true during Update, and the condition is checked in the pass that follows.
    host->onUpdate = [&] {
        if (Now() == 5) flag = true;
    };
    FrameList resumed;
    host->StartRoutine(Until([&] { return flag; }, &resumed));
    Frames(8);
    EXPECT_EQ(resumed, (FrameList{5})) << "set in frame 5's Update, seen in frame 5's routine pass";

    // A condition that already holds does not wait at all.
    Trace().clear();
    FrameList atOnce;
    host->StartRoutine(Until([] { return true; }, &atOnce));
    // Both lines are there before another frame runs, so the routine went through its wait inside
    // StartRoutine. The frame count is still 8.
    EXPECT_EQ(Trace(), (Lines{"until begins", "until resumed"}));
    EXPECT_EQ(atOnce, (FrameList{8}));
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsAsAChildAndTheParentGoesOnWhenItEnds) {
    RoutineHost* host = Host();
    host->StartRoutine(Parent(2, &destroyed));
    // The parent ran to its co_await at once and started the child there, so both count already.
    EXPECT_EQ(host->RunningRoutineCount(), 2);
    Frames(4);
    // The child waits for two frames and ends in frame 2. The parent goes on in that same pass,
    // not a frame later, and its own wait then ends in frame 3.
    EXPECT_EQ(Trace(), (Lines{"parent begins 0", "child begins 0", "-- 1", "-- 2", "child ends 2",
                              "parent goes on 2", "-- 3", "parent ends 3", "-- 4"}));
    EXPECT_EQ(destroyed, 2) << "both coroutine frames are gone once they end";
    EXPECT_EQ(host->RunningRoutineCount(), 0);

    // A child that never waits hands straight back to its parent.
    Trace().clear();
    host->StartRoutine(Parent(0, &destroyed));
    EXPECT_EQ(Trace(), (Lines{"parent begins 4", "child begins 4", "child ends 4", "parent goes on 4"}));
}

TEST_F(RoutineTest, StoppingByHandleEndsTheRoutineAtOnce) {
    RoutineHost* host = Host();
    engine::RoutineHandle a = host->StartRoutine(Forever(&destroyed, "a"));
    // It has its own counter, so the checks can tell which of the two routines was destroyed.
    engine::RoutineHandle b = host->StartRoutine(Forever(&destroyedB, "b"));
    EXPECT_TRUE(a.IsRunning());
    Frames(1);
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(destroyed, 1) << "a stopped routine's locals are destroyed at once";
    host->StopRoutine(a); // stopping twice is harmless
    Frames(1);
    // Routines resume in the order they were started, a before b, and stopping a leaves b in
    // place.
    EXPECT_EQ(Trace(), (Lines{"-- 1", "a 1", "b 1", "-- 2", "b 2"}));
    EXPECT_TRUE(b.IsRunning());
    EXPECT_EQ(host->RunningRoutineCount(), 1);

    host->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(destroyedB, 1);
    // A handle that was never given a routine answers false.
    EXPECT_FALSE(engine::RoutineHandle().IsRunning());
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideItselfRunsOnlyToItsNextWait) {
    RoutineHost* host = Host();
    // The handle is stored only after StartRoutine returns. The routine may read it because it
    // waits for a frame first.
    host->self = host->StartRoutine(StopsItself(host, &destroyed));
    Frames(3);
    EXPECT_EQ(Trace(), (Lines{"-- 1", "after its own stop", "-- 2", "-- 3"}));
    EXPECT_FALSE(host->self.IsRunning());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppingAParentEndsItsChildAndStoppingAChildEndsItsParent) {
    RoutineHost* host = Host();
    engine::RoutineHandle parent = host->StartRoutine(Parent(10, &destroyed));
    // Ten frames are asked for, so both are still waiting here, and one stop has to destroy two
    // coroutine frames.
    host->StopRoutine(parent);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(host->RunningRoutineCount(), 0);

    // The child's handle is the next one given out after its parent's.
    destroyed = 0;
    parent = host->StartRoutine(Parent(10, &destroyed));
    // Builds the child's handle from its parent's number. This holds only as long as ids are given
    // out in sequence and the child starts within the parent's start.
    host->StopRoutine(engine::RoutineHandle(parent.Id() + 1));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(parent.IsRunning());
    Frames(12);
    // Each of the two starts wrote "parent begins" and "child begins", which makes 4 lines, and
    // the 12 frames add a marker each.
    EXPECT_EQ(Trace().size(), 4u + 12u) << "no routine line after the stops";
}

TEST_F(RoutineTest, RoutinesEndWhenTheirOwnerIsDeactivated) {
    engine::Node* parent = Eng().ActiveScene().AddRoot("Parent");
    auto* host = parent->AddChild("Host")->AddComponent<RoutineHost>();
    engine::RoutineHandle handle = host->StartRoutine(Forever(&destroyed, "r"));
    Frames(1);
    // The routine belongs to a component on the child node, so deactivating an ancestor is enough,
    // and it ends the routine within this call.
    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);
    parent->SetActive(true);
    Frames(2);
    EXPECT_EQ(Trace(), (Lines{"-- 1", "r 1", "-- 2", "-- 3"})) << "reactivation does not bring it back";
}

TEST_F(RoutineTest, RoutinesEndWhenTheirOwnerIsDestroyedAtTheEndOfTheFrame) {
    RoutineHost* host = Host();
    engine::RoutineHandle handle = host->StartRoutine(Forever(&destroyed, "r"));
    Eng().Destroy(host->GetNode());
    EXPECT_TRUE(handle.IsRunning()) << "the node stays until the end of the frame";
    Frames(2);
    // The line "r 1" shows that the routine still had its turn in frame 1, before the node was
    // removed.
    EXPECT_EQ(Trace(), (Lines{"-- 1", "r 1", "-- 2"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);

    // Destroying only the behaviour ends its routines as well.
    RoutineHost* other = Host("Other");
    handle = other->StartRoutine(Forever(&destroyedB, "o"));
    Eng().Destroy(other);
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyedB, 1);

    // So does replacing the scene.
    RoutineHost* third = Host("Third");
    handle = third->StartRoutine(Forever(&destroyedC, "t"));
    // Unlike Destroy, this takes effect at once: the routine is gone without another frame, and
    // the pointer third must not be used any more.
    Eng().ReplaceActiveScene(NewScene("Next"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyedC, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveNodeLogsAndGivesAnEmptyHandle) {
    engine::Node* off = Eng().ActiveScene().AddRoot("Menu")->AddChild("Off");
    auto* host = off->AddComponent<RoutineHost>();
    off->SetActive(false);
    engine::LogCapture log;
    engine::RoutineHandle handle = host->StartRoutine(Forever(&destroyed, "never"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(handle.Id(), 0u);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
    EXPECT_EQ(Eng().Routines().Count(), 0u);
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Menu/Off"), std::string::npos) << log.Lines()[0];
    // The refused routine was not kept for later, so activating the node does not start it.
    off->SetActive(true);
    Frames(2);
    EXPECT_EQ(Trace(), (Lines{"-- 1", "-- 2"}));
}

TEST_F(RoutineTest, ARoutineStartedInsideAPassWaitsForALaterPass) {
    RoutineHost* host = Host();
    struct Local {
        static engine::Routine Starter(RoutineHost* h, int* d) {
            co_await engine::NextFrame();
            Record("starter " + std::to_string(Now()));
            // Runs the new routine to its first wait while the pass of frame 1 is still going on.
            // That pass must not resume it, so its first line comes in frame 2.
            h->StartRoutine(Forever(d, "started"));
        }
    };
    host->StartRoutine(Local::Starter(host, &destroyed));
    Frames(3);
    EXPECT_EQ(Trace(), (Lines{"-- 1", "starter 1", "-- 2", "started 2", "-- 3", "started 3"}));
}

// The routine module knows no engine: a scheduler runs on whatever clock it is lent, and a group
// that goes away takes its routines with it.
class HandClock final : public engine::RoutineClock {
public:
    std::uint64_t frame = 0;
    double game = 0;
    std::uint64_t FrameCount() const override { return frame; }
    std::uint64_t FixedStepCount() const override { return 0; }
    double GameTime() const override { return game; }
    // Real time follows the same number as game time, so the test has a single clock to move.
    double RealTime() const override { return game; }
};

// Pushes markers and not frame numbers, because Now reads the engine's clock and no engine exists
// in this test. The marker 2 is never reached, as the group goes away first.
engine::Routine WaitsOnTheClock(FrameList* out, int* destroyed) {
    DestructionCounter local(*destroyed);
    co_await engine::Seconds(1);
    out->push_back(0);
    co_await engine::NextFrame();
    out->push_back(1);
    co_await engine::NextFrame();
    out->push_back(2);
}

TEST(RoutineScheduler, RunsOnTheClockItIsLentAndEndsAGroupsRoutinesWithTheGroup) {
    ASSERT_FALSE(engine::Engine::Exists());
    HandClock clock;
    engine::RoutineScheduler scheduler(clock);
    FrameList seen;
    int destroyed = 0;
    auto group = std::make_unique<engine::RoutineGroup>();
    engine::RoutineHandle handle = scheduler.Start(group.get(), WaitsOnTheClock(&seen, &destroyed));
    EXPECT_EQ(group->Count(), 1);
    for (int i = 0; i < 3; ++i) {
        ++clock.frame;
        // The clock reads 0.4, 0.8 and then 1.2, so the wait of one second ends in the third pass.
        clock.game += 0.4;
        scheduler.ResumeFrame();
    }
    EXPECT_EQ(seen, (FrameList{0})) << "resumed once the lent clock passed one second";
    ++clock.frame;
    scheduler.ResumeFrame();
    EXPECT_EQ(seen, (FrameList{0, 1}));
    // The copy is a temporary that dies at the end of this statement.
    EXPECT_EQ(engine::RoutineGroup(*group).Count(), 0) << "a copy of a group owns none of its routines";
    // The routine is still waiting for its next frame here, so its locals have to be destroyed by
    // the group's end and not by running out.
    group.reset();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

} // namespace

TIARA_REGISTER(RoutineHost)
