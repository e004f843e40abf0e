// The lifecycle hooks and the order of one frame: what runs when, and in which order.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using enginetest::kFrame;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Writes every hook into the trace as "<tag>.<Hook>" (the tag defaults to the node's name).
class LifeProbe : public engine::Behaviour {
    TIARA_COMPONENT(LifeProbe)
public:
    // Needed where two probes sit on one node and the node's name could not tell their lines
    // apart.
    std::string tag;
    // Silences Update alone; FixedUpdate is still written, so a test that turns this off must also
    // mind the frames with a physics step.
    bool traceUpdate = true;

    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        if (traceUpdate) Rec("Update");
    }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Rec(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Rec("Quit"); }

    // The name is read at the time of the call, so the hook needs a node that is still valid,
    // OnDestroy included.
    void Rec(const std::string& what) { Record((tag.empty() ? GetNode()->Name() : tag) + "." + what); }
};

// Starts one endless routine per kind of wait in Start and writes each resumption.
class FrameOrderProbe : public engine::Behaviour {
    TIARA_COMPONENT(FrameOrderProbe)
public:
    // Each routine runs up to its first co_await inside StartRoutine and records nothing until it
    // is resumed. The trace therefore shows "Start" followed directly by "Update".
    void Start() override {
        Record("Start");
        StartRoutine(Loop<engine::NextFixedStep>("routine.fixed"));
        StartRoutine(Loop<engine::NextFrame>("routine.frame"));
        StartRoutine(Loop<engine::EndOfFrame>("routine.end"));
        StartRoutine(Seconds());
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    // The name is taken by value so that the coroutine keeps its own copy. A reference to the
    // caller's temporary string would dangle after the first suspension.
    template <class Wait> engine::Routine Loop(std::string name) {
        for (;;) {
            co_await Wait{};
            Record(name);
        }
    }
    engine::Routine Seconds() {
        for (;;) {
            // The wait is as long as one test frame, so it ends once per frame. The engine::
            // prefix is required, since plain Seconds means this member routine here.
            co_await engine::Seconds(1.0f / 60.0f);
            Record("routine.seconds");
        }
    }
};

// Switches another node on in its Update (once), or destroys it.
class Switcher : public engine::Behaviour {
    TIARA_COMPONENT(Switcher)
public:
    engine::Ref<engine::Node> activate;
    void Update() override {
        if (activate) {
            Record("Switcher.Update activates " + activate->Name());
            // Wakes the node inside this call: its Awake and OnEnable lines follow the line
            // recorded above before any other Update runs.
            activate->SetActive(true);
            // Clearing the reference is what limits the switch to one time; later Updates find it
            // empty and do nothing.
            activate.Reset();
        }
    }
};

// Notes the clock each hook sees.
class ClockProbe : public engine::Behaviour {
    TIARA_COMPONENT(ClockProbe)
public:
    std::vector<float> fixedDt, frameDt;
    // Shared by both hooks, so its order is the order of the calls: false stands for an Update,
    // true for a FixedUpdate.
    std::vector<bool> inFixed;
    void FixedUpdate() override {
        fixedDt.push_back(engine::Time::DeltaTime());
        inFixed.push_back(engine::Time::InFixedStep());
    }
    void Update() override {
        frameDt.push_back(engine::Time::DeltaTime());
        inFixed.push_back(engine::Time::InFixedStep());
    }
};

class LifecycleTest : public enginetest::EngineTest {};

TEST_F(LifecycleTest, SceneBuildWakesInSceneOrderAndStartComesBeforeTheFirstUpdate) {
    auto scene = NewScene();
    engine::Node* a = scene->AddRoot("A");
    a->AddComponent<LifeProbe>()->tag = "A#1";
    a->AddComponent<LifeProbe>()->tag = "A#2";
    a->AddChild("A1")->AddComponent<LifeProbe>();
    // The scene is not live yet, so nothing has woken and switching A1 off gives no OnDisable. A1
    // stays out of the whole trace.
    a->Find("A1")->SetActive(false);
    a->AddChild("A2")->AddComponent<LifeProbe>();
    scene->AddRoot("B")->AddComponent<LifeProbe>();

    // Awake and OnEnable run in here, component by component, which puts them before the first
    // frame marker.
    Eng().ReplaceActiveScene(std::move(scene));
    Frames(2);

    EXPECT_EQ(Trace(), (Lines{"A#1.Awake", "A#1.OnEnable", "A#2.Awake", "A#2.OnEnable", "A2.Awake",
                              "A2.OnEnable", "B.Awake", "B.OnEnable",
                              // frame 1: no physics step yet (1/60 s < 0.02 s)
                              "-- 1", "A#1.Start", "A#2.Start", "A2.Start", "B.Start", "A#1.Update",
                              "A#2.Update", "A2.Update", "B.Update",
                              // frame 2: one physics step, then the frame's updates; Start never again
                              "-- 2", "A#1.FixedUpdate", "A#2.FixedUpdate", "A2.FixedUpdate", "B.FixedUpdate",
                              "A#1.Update", "A#2.Update", "A2.Update", "B.Update"}));
}

TEST_F(LifecycleTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    auto scene = NewScene();
    engine::Node* n = scene->AddRoot("N");
    n->AddComponent<FrameOrderProbe>();
    Eng().ReplaceActiveScene(std::move(scene));

    // Start runs in frame 1 after the point for physics steps. A wait for the frame's end can
    // still finish in frame 1, while the fixed, frame and seconds waits first finish in frame 2,
    // where the first physics step falls.
    Frames(2);
    // Called between frames, this marks the node without removing it. The hooks for its removal
    // appear at the end of frame 3.
    Eng().Destroy(n);
    Frames(1);

    // Started routines run at once up to their first wait; a wait never ends in the pass it began in.
    EXPECT_EQ(Trace(), (Lines{"-- 1", "Start", "Update", "routine.end", "-- 2", "FixedUpdate",
                              "routine.fixed", "Update", "routine.frame", "routine.seconds", "routine.end",
                              // frame 3: marked for destruction, the node gets no updates; its
                              // routines still run until it goes at the end of the frame
                              "-- 3", "routine.fixed", "routine.frame", "routine.seconds", "routine.end",
                              "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheFixedStepAccumulator) {
    // The number of entries in stepsPerFrame also sets how many frames a case runs.
    struct Case {
        const char* what;
        float dt;
        float timeScale;
        std::vector<std::uint64_t> stepsPerFrame;
    };
    // Game time is saved up and spent in steps of 0.02 s, the rest carrying over. At 1/60 s the
    // first frame has 0.0167 and takes no step; the second has 0.0333, takes one and keeps 0.0133;
    // the sixth reaches 0.02 exactly and ends with nothing left. At 0.05 s two steps leave 0.01,
    // so the next frame has 0.06 and takes three. A frame of 1 s would need 50 steps but is held
    // to 8.
    const Case cases[] = {
        {"1/60 s frames: five steps in six frames", 1.0f / 60.0f, 1, {0, 1, 1, 1, 1, 1}},
        {"1/30 s frames", 1.0f / 30.0f, 1, {1, 2, 2, 1, 2, 2}},
        {"0.05 s frames", 0.05f, 1, {2, 3, 2, 3}},
        {"half time scale halves the steps", 1.0f / 60.0f, 0.5f, {0, 0, 1, 0, 1, 0}},
        {"time scale 0 stops physics", 1.0f / 60.0f, 0, {0, 0, 0}},
        {"a long stall is capped and not caught up", 1.0f, 1, {8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old engine goes first, then the clock is reset, then a new engine is built. The
        // clock is reached through static calls and does not belong to the engine object, so
        // replacing the engine alone would not stand in for the reset.
        eng.reset();
        engine::Time::Reset();
        eng = std::make_unique<engine::Engine>();
        // Set after the reset, which therefore cannot undo it.
        engine::Time::SetTimeScale(c.timeScale);
        std::vector<std::uint64_t> steps;
        for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            // The counter is cumulative, so a frame's own steps are the difference between its
            // values after and before.
            const std::uint64_t before = engine::Time::FixedStepCount();
            Eng().Frame(c.dt);
            steps.push_back(engine::Time::FixedStepCount() - before);
        }
        EXPECT_EQ(steps, c.stepsPerFrame);
    }
    // Over a whole second of 1/60 s frames the steps add up to exactly 50.
    eng.reset();
    engine::Time::Reset();
    eng = std::make_unique<engine::Engine>();
    for (int i = 0; i < 60; ++i)
        Eng().Frame(kFrame);
    // Sixty frames are ten groups of six with five steps each. Rounding that lost the step due
    // exactly at the end of a group would show up here.
    EXPECT_EQ(engine::Time::FixedStepCount(), 50u);
}

TEST_F(LifecycleTest, FixedUpdateSeesTheStepLengthAndUpdateTheFrameLength) {
    auto* clock = Eng().ActiveScene().AddRoot("Clock")->AddComponent<ClockProbe>();
    engine::Time::SetTimeScale(2);
    Frames(2, kFrame);

    // With time scale 2 a 1/60 s frame is 1/30 s of game time: one step in frame 1, two in frame 2,
    // but FixedUpdate waits for Start (frame 1's step 4), so only frame 2's steps reach it.
    ASSERT_EQ(clock->fixedDt.size(), 2u);
    // The time scale changes how many steps run, not their length: FixedUpdate still sees 0.02 s
    // at scale 2.
    for (float dt : clock->fixedDt)
        EXPECT_FLOAT_EQ(dt, 0.02f);
    ASSERT_EQ(clock->frameDt.size(), 2u);
    for (float dt : clock->frameDt)
        EXPECT_FLOAT_EQ(dt, 2.0f / 60.0f);
    // Frame 1 gives one Update; frame 2 gives its two physics steps and then its Update.
    EXPECT_EQ(clock->inFixed, (std::vector<bool>{false, true, true, false}));
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), kFrame);
}

TEST_F(LifecycleTest, DeactivationDisablesTheActiveSubtreeAndReactivationDoesNotRestart) {
    engine::Node* root = Eng().ActiveScene().AddRoot("R");
    engine::Node* child = root->AddChild("C");
    engine::Node* grandchild = child->AddChild("G");
    grandchild->SetActive(false);
    // R and C are live and active, so they wake as the component is added. G is off and its probe
    // sleeps until it is switched on further down.
    for (engine::Node* n : {root, child, grandchild})
        n->AddComponent<LifeProbe>();
    Frames(1);
    // Drops the first wake, start and frame. The frame numbers go on from there, so the next
    // marker is "-- 2".
    Trace().clear();

    root->SetActive(false);
    Frames(1);
    root->SetActive(true);
    Frames(1);
    grandchild->SetActive(true);
    Frames(1);

    // G is switched on after frame 3, so frame 4's physics step passes it by: FixedUpdate waits
    // for Start, and Start comes after the steps of the frame.
    EXPECT_EQ(Trace(), (Lines{"R.OnDisable", "C.OnDisable", // G never woke: it hears nothing
                              "-- 2",                       // an inactive subtree gets no Update
                              "R.OnEnable", "C.OnEnable",   // no second Awake
                              "-- 3", "R.FixedUpdate", "C.FixedUpdate", "R.Update", "C.Update", "G.Awake",
                              "G.OnEnable", "-- 4", "R.FixedUpdate", "C.FixedUpdate", "G.Start", "R.Update",
                              "C.Update", "G.Update"}));
}

TEST_F(LifecycleTest, ADisabledComponentWakesButNeitherEnablesNorStartsUntilEnabled) {
    auto scene = NewScene();
    auto* probe = scene->AddRoot("P")->AddComponent<LifeProbe>();
    // Disabled while the scene is still outside the engine, so OnEnable has not run when the scene
    // goes live.
    probe->SetEnabled(false);
    Eng().ReplaceActiveScene(std::move(scene));
    Frames(2);
    probe->SetEnabled(true);
    Frames(1);
    probe->SetEnabled(false);
    probe->SetEnabled(false); // no second OnDisable
    Frames(1);
    EXPECT_FALSE(probe->IsActiveAndEnabled());

    // OnEnable runs inside SetEnabled, ahead of the marker of frame 3. That frame has a physics
    // step as well, but the probe has not started by then and gets no FixedUpdate.
    EXPECT_EQ(Trace(), (Lines{"P.Awake", "-- 1", "-- 2", "P.OnEnable", "-- 3", "P.Start", "P.Update",
                              "P.OnDisable", "-- 4"}));
}

TEST_F(LifecycleTest, OnDestroyOnlyReachesComponentsThatWoke) {
    engine::Node* sleeping = Eng().ActiveScene().AddRoot("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<LifeProbe>();
    engine::Node* awake = Eng().ActiveScene().AddRoot("Awake");
    awake->AddComponent<LifeProbe>()->traceUpdate = false;
    engine::Node* wokeThenSlept = Eng().ActiveScene().AddRoot("Slept");
    wokeThenSlept->AddComponent<LifeProbe>()->traceUpdate = false;
    Frames(1);
    // The OnDisable from this call is cleared from the trace below. At destruction the node is
    // already disabled and gets OnDestroy alone.
    wokeThenSlept->SetActive(false);
    Trace().clear();

    for (engine::Node* n : {sleeping, awake, wokeThenSlept})
        Eng().Destroy(n);
    EXPECT_TRUE(Trace().empty()) << "destruction waits for the end of the frame";
    Frames(1);

    // Sleeping is destroyed along with the others but leaves no line, as its probe never had an
    // Awake to pair with an OnDestroy.
    EXPECT_EQ(Trace(), (Lines{"-- 2", "Awake.OnDisable", "Awake.OnDestroy", "Slept.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsAddedToALiveActiveNodeWakeAtOnce) {
    engine::Node* live = Eng().ActiveScene().AddRoot("Live");
    engine::Node* off = Eng().ActiveScene().AddRoot("Off");
    off->SetActive(false);
    live->AddComponent<LifeProbe>()->traceUpdate = false;
    off->AddComponent<LifeProbe>()->traceUpdate = false;
    EXPECT_EQ(Trace(), (Lines{"Live.Awake", "Live.OnEnable"}));

    // A node built outside any scene wakes when it joins the live scene.
    auto detached = std::make_unique<engine::Node>("Detached");
    detached->AddComponent<LifeProbe>()->traceUpdate = false;
    // Ownership passes to the scene and the local pointer is empty afterwards. The node becomes
    // the last root, behind Off.
    Eng().ActiveScene().AdoptRoot(std::move(detached));
    off->SetActive(true);
    Frames(1);
    // Waking follows the order of events, so Detached comes before Off. Start follows scene order,
    // so Off comes before Detached.
    EXPECT_EQ(Trace(),
              (Lines{"Live.Awake", "Live.OnEnable", "Detached.Awake", "Detached.OnEnable", "Off.Awake",
                     "Off.OnEnable", "-- 1", "Live.Start", "Off.Start", "Detached.Start"}));
}

TEST_F(LifecycleTest, ANodeSwitchedOnDuringUpdateWakesAtOnceAndStartsNextFrame) {
    engine::Node* first = Eng().ActiveScene().AddRoot("First");
    engine::Node* later = Eng().ActiveScene().AddRoot("Later");
    later->SetActive(false);
    later->AddComponent<LifeProbe>();
    // First stands before Later in the scene, so Later is switched on before the update pass would
    // reach it. It still gets no Update in frame 1, because it has not started.
    first->AddComponent<Switcher>()->activate = later;
    Frames(2);

    // Frame 2 has a physics step, yet Later shows no FixedUpdate, since its Start comes after that
    // step.
    EXPECT_EQ(Trace(), (Lines{"-- 1", "Switcher.Update activates Later", "Later.Awake", "Later.OnEnable",
                              "-- 2", "Later.Start", "Later.Update"}));
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachActiveComponentsOnly) {
    engine::Node* on = Eng().ActiveScene().AddRoot("On");
    engine::Node* off = Eng().ActiveScene().AddRoot("Off");
    auto* onProbe = on->AddComponent<LifeProbe>();
    onProbe->traceUpdate = false;
    off->AddComponent<LifeProbe>();
    // This probe woke when it was added and is switched off afterwards. It is left out for being
    // inactive now, not for having slept from the start.
    off->SetActive(false);
    auto* disabled = Eng().ActiveScene().AddRoot("Disabled")->AddComponent<LifeProbe>();
    disabled->SetEnabled(false);
    std::vector<bool> pausedEvents;
    Eng().applicationPaused.AddListener([&](bool p) { pausedEvents.push_back(p); });
    Eng().applicationQuitting.AddListener([] { Record("quit listener"); });
    Trace().clear();

    Eng().Pause();
    Eng().Pause(); // already paused: nothing more
    EXPECT_TRUE(Eng().IsPaused());
    Eng().Resume();
    Eng().Quit();
    Eng().Quit();

    // Components hear of quitting before the listeners do. The second Pause and the second Quit
    // add no lines, and there are no frame markers because no frame runs.
    EXPECT_EQ(Trace(), (Lines{"On.Pause", "On.Resume", "On.Quit", "quit listener"}));
    EXPECT_EQ(pausedEvents, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Eng().QuitRequested());
}

} // namespace

TIARA_REGISTER(LifeProbe)
TIARA_REGISTER(FrameOrderProbe)
TIARA_REGISTER(Switcher)
TIARA_REGISTER(ClockProbe)
