/*
 * Drives the animator state machine from the outside: parameters or Play pick a state, fixed 0.125
 * s frames move it on, and the tests read the result back from node transforms, component fields
 * and the calls recorded by animation events. The first fixture loads a scene into an engine with
 * an animation system installed, so time reaches the animators through eng->Frame. The later tests
 * look at faults instead: one hands small JSON documents straight to the controller parser, and a
 * second fixture has no animation system and calls Advance itself. Both fixtures change the
 * process-wide content root and controller cache, and put the root back afterwards.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

/// Records the calls that animation events make.
class AnimTestRecorder : public engine::Component {
    TIARA_COMPONENT(AnimTestRecorder)
public:
    // Kept in firing order and compared as a whole, so a repeated or extra call fails a test just
    // as a missing one does.
    std::vector<std::string> hits;
    void Hit(const std::string& what) { hits.push_back(what); }
    // Events are data in a controller file and can name a method only as text, so Hit has to be
    // reachable through the string "Hit".
    static void Reflect(engine::TypeBuilder<AnimTestRecorder>& t) { t.Method("Hit", &AnimTestRecorder::Hit); }
};

} // namespace

// No test adds the recorder to a node; Recorder() finds it on Menu as the scene load left it. The
// type must therefore be registered before SetUp reads the scene file.
TIARA_REGISTER(AnimTestRecorder)

namespace {

using engine::Animator;
using engine::Node;
using engine::Vec2;

// Two steps make 0.25 s and four make 0.5 s without rounding, so the frame counts below can be
// read directly as clip times.
constexpr float kStep = 0.125f; // exact in binary, so clip times land on keys

// The raw pointers menu and anim point into the scene that eng owns, so they are good only until
// eng is reset or its scene replaced.
class AnimatorTest : public ::testing::Test {
protected:
    // The root is set before the load because the scene path is relative to it. The cache is
    // emptied after the change of root, so that no controller kept from an earlier test is reused
    // here.
    void SetUp() override {
        savedRoot = engine::Content::Root();
        engine::Content::SetRoot(std::string(TIARA_TEST_FIXTURES) + "/anim");
        engine::AnimatorController::ClearCache();
        eng = std::make_unique<engine::Engine>();
        system = engine::AnimationSystem::Install(*eng);
        engine::LoadReport report;
        auto scene = engine::SceneFile::Load("scenes/panel.scene.json", "Panel", report);
        ASSERT_TRUE(scene);
        // The streamed faults.front() is evaluated only when the assertion fails, so the empty
        // list of a good load is not touched.
        ASSERT_TRUE(report.Ok()) << report.faults.front();
        // The engine takes the scene over here, so Menu is looked up through the engine afterwards
        // and not through the moved-from pointer.
        eng->ReplaceActiveScene(std::move(scene));
        menu = eng->FindPath("Canvas/Menu");
        ASSERT_TRUE(menu);
        anim = menu->GetComponent<Animator>();
        ASSERT_TRUE(anim);
    }
    // The system was installed on *eng, so it goes first, while the engine still exists.
    // GoogleTest also runs this after a fatal failure in SetUp; resetting pointers that were never
    // filled does no harm.
    void TearDown() override {
        system.reset();
        eng.reset();
        engine::AnimatorController::ClearCache();
        engine::Content::SetRoot(savedRoot);
    }

    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i)
            eng->Frame(dt);
    }
    // The path is relative to Menu. The readers below dereference the result at once, so the node
    // and its component must exist in the fixture scene.
    Node* At(const char* path) const { return menu->Find(path); }
    float Alpha() const { return menu->GetComponent<engine::CanvasGroup>()->alpha; }
    engine::Color TitleColor() const { return At("Panel/Title")->GetComponent<engine::Text>()->color; }
    float Fill() const { return At("Panel/Bar")->GetComponent<engine::Image>()->fillAmount; }
    AnimTestRecorder& Recorder() const { return *menu->GetComponent<AnimTestRecorder>(); }

    std::filesystem::path savedRoot;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::AnimationSystem> system;
    Node* menu = nullptr;
    Animator* anim = nullptr;
};

// A failure is reported at the lines in here and not at the caller, so the printed values have to
// tell which check it was.
void ExpectVec(Vec2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
}

// The frame that takes a transition also moves the new state by its full step. Four frames after
// SetBool therefore put "Opening" at 4 × 0.125 = 0.5 s, its end, and not one step short of it.
TEST_F(AnimatorTest, StateReachesTheEndValuesOfItsClip) {
    EXPECT_TRUE(anim->IsInState("Closed"));
    anim->SetBool("IsOpen", true);
    Frames(4); // the whole 0.5 s of "Opening"
    EXPECT_TRUE(anim->IsInState("Opening"));
    ExpectVec(menu->AnchoredPosition(), 0, 0);
    ExpectVec(menu->LocalScale(), 1, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(TitleColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(At("Panel/Badge")->ActiveSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.8f);
    EXPECT_NEAR(At("Panel")->LocalRotation(), 90, 1e-4f);
    // Reaching the end and leaving the state are separate steps: the fourth frame shows the end
    // values while still in "Opening", and the exit is taken by the next one.
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Open"); // exit time 1 reached
}

TEST_F(AnimatorTest, ValuesBetweenKeysFollowTheTrackInterpolation) {
    anim->SetBool("IsOpen", true);
    Frames(1);                                   // 0.125 s: a quarter of "Opening"
    ExpectVec(menu->AnchoredPosition(), 0, -75); // linear
    // Ease in-out is t²(3 − 2t). At t = 0.25 that gives 0.0625 × 2.5 = 0.15625, so the expected
    // scale is 0.5 + 0.5 × 0.15625 = 0.578125, where linear would give 0.625.
    const float eased = 0.25f * 0.25f * (3 - 2 * 0.25f);
    ExpectVec(menu->LocalScale(), 0.5f + 0.5f * eased, 0.5f + 0.5f * eased); // ease in-out
    EXPECT_FALSE(At("Panel/Badge")->ActiveSelf());                           // steps at 0.25 s
    // This frame lands exactly on 0.25 s, so the check also fixes that a stepped key counts from
    // its own time on, not only after it.
    Frames(1);
    EXPECT_TRUE(At("Panel/Badge")->ActiveSelf());
}

struct TransitionCase {
    const char* name;
    // Runs on an animator that has just been rebound, and a single frame follows before the state
    // is compared.
    std::function<void(Animator&)> act;
    const char* expected;
};

TEST_F(AnimatorTest, TransitionsFollowBoolTriggerAndIntConditions) {
    // The two "greater" rows sit on either side of the bound: 6 leaves "Closed" and 5 does not, so
    // the comparison excludes the bound itself. The last row withdraws the trigger before a frame
    // has seen it, so no transition may follow.
    const std::vector<TransitionCase> cases = {
        {"bool true", [](Animator& a) { a.SetBool("IsOpen", true); }, "Opening"},
        {"trigger", [](Animator& a) { a.SetTrigger("Pop"); }, "Pop"},
        {"int equals", [](Animator& a) { a.SetInteger("Counter", 2); }, "CountTwo"},
        {"int greater", [](Animator& a) { a.SetInteger("Counter", 6); }, "CountBig"},
        {"int not greater", [](Animator& a) { a.SetInteger("Counter", 5); }, "Closed"},
        {"bool false after true", [](Animator& a) { a.SetBool("IsOpen", false); }, "Closed"},
        {"trigger reset before the advance", [](Animator& a) { a.SetTrigger("Pop"), a.ResetTrigger("Pop"); },
         "Closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one animator. Without this, a Counter of 2 or the state reached by one
        // case would carry over into the next.
        anim->Rebind();
        c.act(*anim);
        Frames(1);
        EXPECT_EQ(anim->CurrentStateName(), c.expected);
    }
    // An int falling below the bound leaves the counter state.
    anim->Rebind();
    anim->SetInteger("Counter", 2);
    Frames(1);
    anim->SetInteger("Counter", 1);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Closed");
    // An int is only read by its condition and keeps its value after the transition, unlike a
    // trigger, which is spent.
    EXPECT_EQ(anim->GetInteger("Counter"), 1);
}

TEST_F(AnimatorTest, ClosingBoolTakesTheClosingPathBackToTheDefault) {
    anim->SetBool("IsOpen", true);
    // Four frames play "Opening" to its end and the fifth takes the exit to "Open".
    Frames(5);
    ASSERT_TRUE(anim->IsInState("Open"));
    anim->SetBool("IsOpen", false);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Closing"));
    // With the frame above this makes three in "Closing", 0.375 s, by which the values have
    // reached 0; the exit to "Closed" needs one frame more.
    Frames(2);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    ExpectVec(menu->LocalScale(), 0, 0);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Closed"));
    EXPECT_FALSE(anim->GetBool("IsOpen"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
    anim->SetTrigger("Pop");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Pop"));
    Frames(3); // the 0.25 s pop ends, exit time returns to Closed
    EXPECT_TRUE(anim->IsInState("Closed"));
    // A trigger left set would start "Pop" again as soon as "Closed" is back. One idle second
    // gives it time to do so, and a second "pop" would then be in the list.
    Frames(8);
    EXPECT_TRUE(anim->IsInState("Closed"));
    EXPECT_EQ(Recorder().hits, std::vector<std::string>{"pop"}); // entered once
    // A trigger fired while in the state restarts nothing (the "Any" transition skips itself).
    anim->SetTrigger("Pop");
    Frames(1);
    // "Pop" has run one frame of its two here, so a restart would be possible and would show as a
    // third recorded hit.
    anim->SetTrigger("Pop");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Pop"));
    EXPECT_EQ(Recorder().hits.size(), 2u);
}

TEST_F(AnimatorTest, PlayStartsTheStateFromItsStart) {
    // Play names a state directly, whatever the parameters say.
    anim->Play("Spin");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Spin"));
    EXPECT_NEAR(At("Panel")->LocalRotation(), 90, 1e-3f); // speed 2: a quarter of the turn
    anim->Play("Pop");
    Frames(1);
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
    ExpectVec(menu->LocalScale(), 1.25f, 1.25f);
    anim->Play("Pop");
    // Rewinding happens inside Play, before any frame, and it works on the state already running,
    // which the trigger above does not do.
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
    ExpectVec(menu->LocalScale(), 1.25f, 1.25f);
    EXPECT_EQ(Recorder().hits, (std::vector<std::string>{"pop", "pop"})); // its start event again
}

TEST_F(AnimatorTest, RebindRestoresAuthoredValuesAndDefaults) {
    anim->SetBool("IsOpen", true);
    // A Counter of 1 takes no transition on the way to "Open", so it is there only to show that
    // Rebind resets ints as well as bools.
    anim->SetInteger("Counter", 1);
    Frames(5);
    ASSERT_TRUE(anim->IsInState("Open"));
    anim->Rebind();
    EXPECT_TRUE(anim->IsInState("Closed"));
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    EXPECT_EQ(anim->GetInteger("Counter"), 0);
    // The values from here on are those of the scene file before any clip wrote to them, such as
    // (12, 34) where "Opening" ends on (0, 0).
    ExpectVec(menu->AnchoredPosition(), 12, 34);
    ExpectVec(menu->LocalScale(), 1, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    EXPECT_EQ(TitleColor(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_FALSE(At("Panel/Badge")->ActiveSelf());
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    EXPECT_FLOAT_EQ(At("Panel")->LocalRotation(), 5);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    anim->SetEnabled(false);
    anim->SetBool("IsOpen", true);
    Frames(4);
    EXPECT_TRUE(anim->IsInState("Closed"));
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    anim->SetEnabled(true); // resumes with the parameters it was given
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Opening"));

    // "enabled": false in the scene file starts it frozen.
    Node* frozen = eng->FindPath("Canvas/Frozen");
    auto* cold = frozen->GetComponent<Animator>();
    EXPECT_FALSE(cold->Enabled());
    cold->SetBool("IsOpen", true);
    Frames(2);
    EXPECT_TRUE(cold->IsInState("Closed"));
}

TEST_F(AnimatorTest, DisablingFreezesMidClipAndReactivatingTheNodeStartsAfresh) {
    anim->SetBool("IsOpen", true);
    Frames(2);
    anim->SetEnabled(false);
    Frames(2);
    anim->SetEnabled(true);
    // Two frames of a 0.5 s clip give 0.25 / 0.5 = 0.5. Had the two disabled frames counted, this
    // would read 1.
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);

    menu->SetActive(false);
    Frames(2);
    menu->SetActive(true);
    // State and parameters are already back to their defaults before a frame has run. Code that
    // shows a panel should set its parameters after activating it, since an earlier value does not
    // last through the switch.
    EXPECT_TRUE(anim->IsInState("Closed"));
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    anim->SetBool("IsOpen", true); // as a panel is shown: activate, then open
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Opening"));
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, AnimationEventCallsTheMethodOnceWhenItsTimeIsPassed) {
    anim->SetBool("IsOpen", true);
    Frames(3);
    EXPECT_TRUE(Recorder().hits.empty());
    // The event lies at the very end of the clip. Landing exactly on its time counts as passing
    // it, and the change to "Open" in the next frame must not fire it again.
    Frames(1); // reaches 0.5 s
    EXPECT_EQ(Recorder().hits, std::vector<std::string>{"opened"});
    Frames(6);
    EXPECT_EQ(Recorder().hits, std::vector<std::string>{"opened"});
}

TEST_F(AnimatorTest, LoopingEventFiresOncePerCycle) {
    anim->Play("Spin"); // 1 s clip at speed 2: a cycle every 0.5 s, the event at its middle
    // Eight frames at speed 2 cover 2 s of clip time, passing the event at 0.5 and 1.5.
    Frames(8);          // 1 s: two cycles
    EXPECT_EQ(Recorder().hits, (std::vector<std::string>{"half", "half"}));
    // One long frame over several cycles still passes each one.
    eng->Frame(1.0f);
    // The 1 s frame moves clip time from 2 to 4 and passes 2.5 and 3.5, so two more hits join the
    // first two.
    EXPECT_EQ(Recorder().hits.size(), 4u);
}

TEST_F(AnimatorTest, UnknownNamesLogOneLineWithFileAndNodePath) {
    engine::LogCapture log;
    anim->SetBool("IsOpn", true);
    // The same mistake twice must give a single line, since game code may repeat such a call every
    // frame.
    anim->SetBool("IsOpn", true);
    anim->Play("Opn");
    anim->SetInteger("IsOpen", 3); // a bool, not an int
    EXPECT_EQ(log.Count("controllers/panel.controller.json: Canvas/Menu: SetBool: no parameter \"IsOpn\""),
              1u);
    EXPECT_EQ(log.Count("controllers/panel.controller.json: Canvas/Menu: Play: no state \"Opn\""), 1u);
    EXPECT_EQ(log.Count("SetInteger: parameter \"IsOpen\" is a bool, not an int"), 1u);
    // The refused SetInteger must not leak into the bool: converting 3 to true would open the
    // panel.
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    EXPECT_TRUE(anim->IsInState("Closed"));
}

TEST_F(AnimatorTest, CopiesRunTheirOwnMachine) {
    Node* copy = eng->Instantiate(*menu, eng->FindPath("Canvas"));
    auto* other = copy->GetComponent<Animator>();
    ASSERT_NE(other, anim);
    other->SetBool("IsOpen", true);
    Frames(4);
    EXPECT_TRUE(other->IsInState("Opening"));
    EXPECT_TRUE(anim->IsInState("Closed"));
    EXPECT_NEAR(copy->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(menu->LocalScale().x, 1, 1e-4f); // untouched: authored scale
    // Both scales read 1, one as the end of "Opening" and one as authored, so they cannot tell the
    // machines apart. This can: a shared machine would have raised Alpha to 1.
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
}

// --- faults in controller files -------------------------------------------------------------

struct FaultCase {
    const char* name;
    const char* json;
    // A part of the expected message, matched with find, so a row may leave out the file name or
    // the place.
    const char* fault;
};

TEST(AnimatorControllerFaults, EachFaultNamesTheFileAndThePlace) {
    // Each document holds one mistake. Places count from zero: with keys [[1,1],[0,0]] it is the
    // second, keys[1], that is blamed, because time 0 comes after time 1.
    const std::vector<FaultCase> cases = {
        {"unknown top key", R"({"states":[{"name":"A"}],"stats":1})",
         "bad.controller.json: unknown key \"stats\""},
        {"unknown parameter in a condition",
         R"({"states":[{"name":"A"},{"name":"B"}],"transitions":[{"from":"A","to":"B","conditions":[{"bool":"Open"}]}]})",
         "bad.controller.json: transitions[0].conditions[0]: unknown parameter \"Open\""},
        {"condition of the wrong type",
         R"({"parameters":[{"name":"T","type":"trigger"}],"states":[{"name":"A"}],"transitions":[{"from":"Any","to":"A","conditions":[{"bool":"T"}]}]})",
         "parameter \"T\" is a trigger, not a bool"},
        {"unknown state",
         R"({"states":[{"name":"A"}],"transitions":[{"from":"A","to":"Gone","exitTime":1}]})",
         "transitions[0]: unknown state \"Gone\""},
        {"unknown clip", R"({"states":[{"name":"A","clip":"walk"}]})", "states[0]: unknown clip \"walk\""},
        {"unknown property",
         R"({"states":[{"name":"A","clip":"c"}],"clips":{"c":{"tracks":[{"property":"size","keys":[[0,1]]}]}}})",
         "clips.c.tracks[0]: unknown property \"size\""},
        {"keys out of order",
         R"({"states":[{"name":"A","clip":"c"}],"clips":{"c":{"tracks":[{"property":"alpha","keys":[[1,1],[0,0]]}]}}})",
         "clips.c.tracks[0].keys[1]: keys must be in time order"},
        {"value of the wrong shape",
         R"({"states":[{"name":"A","clip":"c"}],"clips":{"c":{"tracks":[{"property":"position","keys":[[0,1]]}]}}})",
         "clips.c.tracks[0].keys[0]: a position value is [x, y]"},
        {"unknown key in a state", R"({"states":[{"name":"A","looping":true}]})",
         "states[0]: unknown key \"looping\""},
        {"transition that would always fire",
         R"({"states":[{"name":"A"},{"name":"B"}],"transitions":[{"from":"A","to":"B"}]})",
         "transitions[0]: a transition needs conditions or an \"exitTime\""},
        {"unknown default state", R"({"states":[{"name":"A"}],"defaultState":"B"})", "unknown state \"B\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> faults;
        auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(c.json),
                                                            "anim/bad.controller.json", faults);
        ASSERT_TRUE(controller);
        // Stopping here keeps the faults[0] reads below from running on an empty list; the message
        // guards its own access for the same reason.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults[0] + " | " + faults.back());
        EXPECT_NE(faults[0].find("anim/bad.controller.json"), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        EXPECT_FALSE(controller->states.empty()); // the rest of the file still loads
    }
}

class AnimatorFileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = engine::Content::Root();
        engine::Content::SetRoot(std::string(TIARA_TEST_FIXTURES) + "/anim");
        engine::AnimatorController::ClearCache();
    }
    void TearDown() override {
        engine::AnimatorController::ClearCache();
        engine::Content::SetRoot(savedRoot);
    }
    std::filesystem::path savedRoot;
    // Built together with the fixture object, so before SetUp changes the content root, and
    // without an animation system.
    engine::Engine eng;
};

TEST_F(AnimatorFileFaults, MissingOrDamagedFilesAreNamedOnceAndTheAnimatorIdles) {
    engine::LogCapture log;
    Node* root = eng.ActiveScene().AddRoot("Root");
    auto* missing = root->AddComponent<Animator>();
    // The path is filled in when the component is already on its node, so the file has to be
    // loaded later, on first use.
    missing->controller.path = "controllers/none.controller.json";
    auto* damaged = root->AddChild("Child")->AddComponent<Animator>();
    damaged->controller.path = "controllers/not_json.controller.json";
    // Several rounds, because a load retried on every Advance or SetBool would log its line again
    // each time.
    for (int i = 0; i < 3; ++i) {
        missing->Advance(0.1f);
        damaged->Advance(0.1f);
        missing->SetBool("IsOpen", true);
    }
    EXPECT_EQ(log.Count("controllers/none.controller.json: animation controller file not found"), 1u);
    EXPECT_EQ(log.Count("controllers/not_json.controller.json: animation controller file is not valid JSON"),
              1u);
    // Without a controller there is no current state to name, and parameters read as their plain
    // defaults instead of failing.
    EXPECT_EQ(missing->CurrentStateName(), "");
    EXPECT_FALSE(missing->GetBool("IsOpen"));
}

TEST_F(AnimatorFileFaults, BindingNamesMissingTargetsComponentsAndEventMethods) {
    engine::LogCapture log;
    Node* root = eng.ActiveScene().AddRoot("Princess");
    Node* holder = root->AddChild("AnimationHolder");
    // Head exists but has no EyeLeft, and the holder has no Image, so one target fails for want of
    // a node and another for want of a component.
    holder->AddChild("Head");
    auto* a = holder->AddComponent<Animator>();
    a->controller.path = "controllers/broken_target.controller.json";
    a->Advance(0.6f);
    const std::string where = "controllers/broken_target.controller.json: Princess/AnimationHolder: ";
    EXPECT_TRUE(log.Contains(where + "clip target \"Head/EyeLeft\" not found")) << log.Lines().front();
    EXPECT_TRUE(log.Contains(where + "clip target \"\" has no Image for fillAmount"));
    EXPECT_TRUE(log.Contains(
        where + "clip \"idle\": event method \"NoSuchComponent.Blink\" is not on the node's components"));
    EXPECT_TRUE(a->IsInState("Idle")); // the rest still runs
}

} // namespace
