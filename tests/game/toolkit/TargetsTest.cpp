// A tool meeting the targets of the fixture bench: touching once, staying and rubbing, every kind of
// condition, counting completed targets and the tool's own completion.

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/toolkit/TargetCondition_DragToPlace.h"
#include "game/toolkit/TargetCondition_FadeIn.h"
#include "game/toolkit/TargetCondition_FadeOut.h"
#include "game/toolkit/TargetCondition_FinishAfterPeriodOfTime.h"
#include "game/toolkit/TargetCondition_RightAmountOfTime.h"
#include "tests/game/toolkit/ToolkitWorld.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vec2;
using test::ToolkitWorld;

// Loads the bench for each test, gives the tool a chosen list of targets with `Use`, puts it on
// them with `Place` or `PlaceOn`, and steps the physics, which is when a touch is noticed. What
// happens is written to `events` in order of arrival, both the tool's own events and the log lines
// of the target effects, so tests can compare the order between the two. Some tests load the scene
// again for each case and then look up the tool anew.
class Targets : public ::testing::Test {
protected:
    void SetUp() override {
        w.Load("Bench");
        tool = w.Get<ItemDrag>("Canvas/Tools/Tool");
        ASSERT_NE(tool, nullptr);
        connections.push_back(tool->itemDone.Connect([this] { Note("itemDone"); }));
        connections.push_back(tool->onTriggerEnter.Connect([this] { Note("onTriggerEnter"); }));
        connections.push_back(tool->onTriggerExit.Connect([this] { Note("onTriggerExit"); }));
        // Only the effect lines and "Target done" go into `events`; the rest of the log, such as
        // timer readings, would break the exact comparisons.
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line.starts_with("TargetEffects_") || line == "Target done") Note(std::string(line));
        });
    }
    // The sink holds `this`, so it must be gone before the fixture is; a line logged later would
    // reach a destroyed object.
    void TearDown() override { engine::Log::RemoveSink(sink); }

    void Note(std::string what) { events.push_back(std::move(what)); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events)
            n += e == what;
        return n;
    }
    /// The tool works these targets (of Canvas/Picture), in this order.
    void Use(std::initializer_list<const char*> names) {
        tool->targets.clear();
        for (const char* name : names)
            tool->targets.emplace_back(Area(name));
    }
    engine::BoxCollider2D* Area(const std::string& name) const {
        return w.Get<engine::BoxCollider2D>("Canvas/Picture/" + name);
    }
    template <class C> C* Condition(const std::string& name) const {
        return w.Get<C>("Canvas/Picture/" + name);
    }
    Vec2 At(const std::string& name) const { return w.Path("Canvas/Picture/" + name)->WorldPosition(); }
    /// Puts the tool there (as a drop would); the next step sees it.
    void Place(Vec2 world) { tool->GetNode()->SetWorldPosition(world); }
    void PlaceOn(const std::string& name) { Place(At(name)); }
    // Close to the tool's resting place: -800 and -400 canvas units at 108 to the unit are about
    // -7.4 and -3.7, off the targets.
    void PlaceAway() { Place({-7.4f, -3.7f}); }

    ToolkitWorld w;
    engine::LogCapture log;
    ItemDrag* tool = nullptr;
    std::vector<engine::Connection> connections;
    std::vector<std::string> events;
    engine::Log::SinkId sink = 0;
};

TEST_F(Targets, AnAreaTheToolDoesNotListChangesNothing) {
    Use({"Place1"});
    PlaceOn("Stray");
    w.Step(3);
    EXPECT_FALSE(tool->currentTarget);
    EXPECT_TRUE(Area("Stray")->Enabled());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tool->targetsDone, 0);
}

TEST_F(Targets, AListedAreaWithoutAConditionSaysSoAndLeavesTheToolUnconnected) {
    Use({"Place1", "Bare"});
    PlaceOn("Bare");
    w.Step();
    EXPECT_EQ(log.Count("Canvas/Picture/Bare: You are missing a TargetCondition component"), 1u);
    EXPECT_FALSE(tool->currentTarget);
    // The index is already set to the position in the list, 1 for Bare, while `currentTarget`
    // stays empty, so the index alone does not mean that the tool is connected.
    EXPECT_EQ(tool->currentTargetIndex, 1);
    // The tool works on as before.
    PlaceOn("Place1");
    w.Step();
    EXPECT_EQ(tool->targetsDone, 1);
}

TEST_F(Targets, APlaceIsDoneTheMomentTheToolTouchesItWhateverKindWasSet) {
    Use({"Place3"});
    // More than the test completes, so that the tool is not done as well and `itemDone` does not
    // appear in `events`.
    tool->targetsToBeDone = 5;
    EXPECT_EQ(Condition<TargetCondition_DragToPlace>("Place3")->effectTriggerEnum,
              EEffectTriggerEnum::OnTouchEnter)
        << "authored as a stay target";
    PlaceOn("Place3");
    w.Step();
    EXPECT_EQ(tool->targetsDone, 1);
    // The exact list also shows what is absent: a place completed on touch starts no effects and
    // fires neither `onTriggerEnter` nor `onTriggerExit`.
    EXPECT_EQ(events, (std::vector<std::string>{"Target done"}));
    EXPECT_FALSE(Area("Place3")->Enabled()) << "a done target cannot be hit again";
    EXPECT_FALSE(tool->currentTarget);
    EXPECT_FALSE(tool->onTargetPlace);
    // No listener added at run time is left on the target's event once the target is done.
    EXPECT_EQ(Condition<TargetCondition_DragToPlace>("Place3")->event_TargetDone.RuntimeCount(), 0u);
}

TEST_F(Targets, TheToolIsDoneAfterExactlyItsCountOfCountedTargets) {
    // Each case touches the places in order; "-" lowers the count to do (DecreseTargetsToBeDone).
    struct Case {
        const char* what;
        bool secondCounts;
        std::vector<std::string> script;
        int itemDoneAfter; // script entries run when itemDone has fired, 0 for never
    } cases[] = {
        {"three counted targets", true, {"Place1", "Place2", "Place3"}, 3},
        {"two counted targets, then one fewer to do", true, {"Place1", "Place2", "-"}, 3},
        {"the second does not count", false, {"Place1", "Place2", "Place3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Load("Bench");
        tool = w.Get<ItemDrag>("Canvas/Tools/Tool");
        // `run` is raised before each entry is carried out, so the listener records the entry that
        // completed the tool, counted from 1.
        int done = 0, doneAfter = 0, run = 0;
        auto listener = tool->itemDone.Connect([&] {
            ++done;
            doneAfter = run;
        });
        Use({"Place1", "Place2", "Place3"});
        // In the second case two places are done and "-" lowers the goal from 3 to 2, so the tool
        // completes without a touch. In the third, Place2 adds nothing to the count, which ends at
        // 2 of 3.
        tool->targetsToBeDone = 3;
        Condition<TargetConditionBase>("Place2")->countTarget = c.secondCounts;
        for (const std::string& step : c.script) {
            ++run;
            if (step == "-") {
                tool->DecreseTargetsToBeDone();
                continue;
            }
            PlaceOn(step);
            w.Step();
        }
        EXPECT_EQ(doneAfter, c.itemDoneAfter);
        EXPECT_EQ(done, c.itemDoneAfter ? 1 : 0);
        EXPECT_FALSE(Area("Place2")->Enabled()) << "done, whether it counts or not";
        // Completion takes the tool out of play in three ways at once: not draggable, its collider
        // off and its body not simulated.
        EXPECT_EQ(tool->isDraggable, !c.itemDoneAfter);
        EXPECT_EQ(tool->GetComponent<engine::BoxCollider2D>()->Enabled(), !c.itemDoneAfter);
        EXPECT_EQ(tool->GetComponent<engine::Rigidbody2D>()->simulated, !c.itemDoneAfter);
        EXPECT_EQ(log.Contains("Item is done: Tool"), c.itemDoneAfter != 0);
        if (!c.itemDoneAfter) {
            EXPECT_EQ(tool->targetsDone, 2);
        }
        log.Clear();
    }
}

TEST_F(Targets, EnteringAnotherTargetLeavesTheFirstBeforeConnecting) {
    Use({"StayA", "StayB"});
    const Vec2 a = At("StayA");
    const float unit = 1.0f / 108;  // canvas unit in world units
    Place(a + Vec2{-70 * unit, 0}); // on A only
    w.Step();
    ASSERT_EQ(tool->currentTarget.Get(), Condition<TargetConditionBase>("StayA"));
    events.clear();
    Place(a + Vec2{50 * unit, 0}); // on A and B
    w.Step();
    // Stop and exit belong to StayA, start and enter to StayB: one target is left completely
    // before the next is connected, as the tool has room for one `currentTarget`.
    EXPECT_EQ(events, (std::vector<std::string>{"TargetEffects_Stop", "onTriggerExit", "TargetEffects_Start",
                                                "onTriggerEnter"}));
    EXPECT_EQ(tool->currentTarget.Get(), Condition<TargetConditionBase>("StayB"));
    EXPECT_EQ(tool->currentTargetIndex, 1);
    events.clear();
    // The areas overlap, so the tool leaves A while B is current. That must be ignored; treating
    // it as an exit from the current target would drop B while the tool still lies on it.
    Place(a + Vec2{160 * unit, 0}); // off A, still on B: A is no longer the tool's target
    w.Step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tool->currentTarget.Get(), Condition<TargetConditionBase>("StayB"));
    PlaceAway();
    w.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"TargetEffects_Stop", "onTriggerExit"}));
    EXPECT_FALSE(tool->currentTarget);
}

TEST_F(Targets, StayingStepsTheConditionAtEveryPhysicsStepWithTheToolsSound) {
    Use({"Timer"});
    auto* timer = Condition<TargetCondition_FinishAfterPeriodOfTime>("Timer");
    PlaceOn("Timer");
    w.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"TargetEffects_Start", "onTriggerEnter"}));
    EXPECT_TRUE(tool->onTargetPlace);
    EXPECT_FLOAT_EQ(timer->timer, 0.02f) << "stepped at once on arrival";
    w.Step(9);
    EXPECT_NEAR(timer->timer, 0.2f, 1e-5f);
    EXPECT_TRUE(log.Contains("Object: TimerTimer: 0.2"));
    EXPECT_TRUE(w.Get<engine::AudioSource>("SoundManager/Hammering")->IsPlaying());
    PlaceAway();
    // Several steps away from the target, so a stay routine still running would show in the timer.
    w.Step(3);
    EXPECT_FALSE(tool->onTargetPlace);
    EXPECT_EQ(tool->RunningRoutineCount(), 0) << "the stay routine ends with the visit";
    EXPECT_NEAR(timer->timer, 0.2f, 1e-5f);
}

TEST_F(Targets, AFadeOutTargetSparksWhileWorkedAndHidesItselfOnTheStepAfterItsLastAlpha) {
    Use({"Dent"});
    // One target is enough, so finishing Dent also finishes the tool and `itemDone` can be
    // checked.
    tool->targetsToBeDone = 1;
    auto* sparks = w.Get<engine::ParticleEffect>("Canvas/Picture/Dent/Sparks");
    auto* picture = w.Get<engine::Image>("Canvas/Picture/Dent");
    // A visit that leaves early starts and stops the sparks.
    PlaceOn("Dent");
    w.Step(2);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_NEAR(picture->color.a, 0.96f, 1e-5f) << "20 thousandths a step";
    PlaceAway();
    w.Step();
    EXPECT_FALSE(sparks->IsPlaying());
    // At 0.02 one step takes it to 0 and the next completes it.
    picture->color.a = 0.02f;
    PlaceOn("Dent");
    w.Step();
    EXPECT_LE(picture->color.a, 0.0f);
    EXPECT_TRUE(picture->GetNode()->ActiveSelf());
    EXPECT_EQ(tool->targetsDone, 0);
    w.Step();
    EXPECT_TRUE(log.Contains("Aplha limit reached: 0"));
    EXPECT_FALSE(picture->GetNode()->ActiveSelf());
    EXPECT_TRUE(Condition<TargetCondition_FadeOut>("Dent")->targetDone);
    EXPECT_EQ(tool->targetsDone, 1);
    EXPECT_EQ(Count("itemDone"), 1);
}

TEST_F(Targets, AFadeInTargetNeedsTwentyRaisingStepsAndOneMore) {
    Use({"Weld"});
    auto* picture = w.Get<engine::Image>("Canvas/Picture/Weld");
    ASSERT_EQ(picture->color.a, 0.0f);
    PlaceOn("Weld");
    // Twenty steps bring alpha from 0 to 1, or 0.05 a step, yet the target stays open until step
    // 21 completes it.
    w.Step(20);
    EXPECT_GE(picture->color.a, 1.0f);
    EXPECT_EQ(tool->targetsDone, 0);
    EXPECT_TRUE(Area("Weld")->Enabled());
    w.Step();
    EXPECT_EQ(tool->targetsDone, 1);
    EXPECT_TRUE(Condition<TargetCondition_FadeIn>("Weld")->targetDone);
    EXPECT_FALSE(Area("Weld")->Enabled());
    EXPECT_TRUE(picture->GetNode()->ActiveSelf()) << "a weld seam stays to be seen";
    w.Step(5);
    EXPECT_EQ(tool->targetsDone, 1) << "one-way: nothing more happens";
}

TEST_F(Targets, ContactTimeAddsUpOverVisitsUntilThePeriodHasPassed) {
    Use({"Timer"});
    auto* timer = Condition<TargetCondition_FinishAfterPeriodOfTime>("Timer");
    PlaceOn("Timer");
    w.Step(30); // 0.6 s
    PlaceAway();
    w.Step(5);
    EXPECT_NEAR(timer->timer, 0.6f, 1e-5f) << "kept between visits";
    PlaceOn("Timer");
    // 0.02 added up in single precision reaches 1 at the 51st step, and the step after completes.
    w.Step(21);
    EXPECT_FALSE(timer->targetDone);
    // Step 52 of contact, 30 + 22, and not 50 as 1 / 0.02 would suggest.
    w.Step();
    EXPECT_TRUE(timer->targetDone);
    EXPECT_EQ(tool->targetsDone, 1);
}

TEST_F(Targets, ARightAmountTargetIsJudgedWhenTheToolLeaves) {
    // Staying passes through the window: `event_BecameGoodDone` fires on reaching it and
    // `event_BecameOverDone` on passing it, so a late exit has counted both. The verdict waits for
    // the exit: 75 steps (1.5 s) complete the target, 125 (2.5 s) fail it, and 40 (0.8 s) do
    // neither.
    struct Case {
        const char* what;
        int steps;
        int good, over, fail, done;
    } cases[] = {
        {"too early, at 0.8 s", 40, 0, 0, 0, 0},
        {"in the window, at 1.5 s", 75, 1, 0, 0, 1},
        {"too late, at 2.5 s", 125, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Load("Bench");
        tool = w.Get<ItemDrag>("Canvas/Tools/Tool");
        Use({"Window"});
        auto* window = Condition<TargetCondition_RightAmountOfTime>("Window");
        int good = 0, over = 0, fail = 0;
        auto g = window->event_BecameGoodDone.Connect([&] { ++good; });
        auto o = window->event_BecameOverDone.Connect([&] { ++over; });
        auto f = window->event_TargetFail.Connect([&] { ++fail; });
        PlaceOn("Window");
        w.Step(c.steps);
        EXPECT_EQ(good, c.good) << "during the visit";
        EXPECT_EQ(over, c.over) << "during the visit";
        EXPECT_EQ(fail, 0);
        PlaceAway();
        w.Step();
        EXPECT_EQ(fail, c.fail);
        EXPECT_EQ(tool->targetsDone, c.done);
        EXPECT_EQ(Area("Window")->Enabled(), c.done == 0) << "an open target can be visited again";
        // Unlike the target that adds up its visits, this one clears timer, state and flags on
        // every exit, after a success too.
        EXPECT_EQ(window->timer, 0.0f) << "the next visit starts from zero";
        EXPECT_EQ(window->tgd, ETargetDoneGood::UnderDone);
        EXPECT_FALSE(window->goodDoneFlag);
        EXPECT_FALSE(window->overDoneFlag);
    }
}

TEST_F(Targets, RubbingAdvancesOnlyOnStepsInWhichTheFingerMoved) {
    struct Case {
        const char* target;
        EEffectTriggerEnum kind;
    } cases[] = {{"Rub", EEffectTriggerEnum::OnRub}, {"Window", EEffectTriggerEnum::OnRub}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        w.Load("Bench");
        tool = w.Get<ItemDrag>("Canvas/Tools/Tool");
        Use({c.target});
        auto* condition = Condition<TargetConditionBase>(c.target);
        condition->effectTriggerEnum = c.kind;
        // Both conditions have a `timer` but are reached through the base pointer. The static cast
        // holds only because the table has no third type; a new kind of target needs its own
        // branch.
        auto timer = [&] {
            if (auto* t = dynamic_cast<TargetCondition_FinishAfterPeriodOfTime*>(condition)) return t->timer;
            return static_cast<TargetCondition_RightAmountOfTime*>(condition)->timer;
        };
        w.PickUp(*tool);
        w.HoldToolAt(At(c.target));
        w.Step(); // the tool arrives; the finger has moved since the drag began
        EXPECT_FLOAT_EQ(timer(), 0.02f);
        EXPECT_TRUE(events.empty()) << "a rub target starts no effects and fires no event";
        w.Step(10); // the finger rests
        EXPECT_FLOAT_EQ(timer(), 0.02f);
        const Vec2 finger = At(c.target) - Vec2{0, ItemDrag::kHeldAboveFinger};
        // Each pass moves the finger, 0.01 to the side or back, as a repeated position would not
        // count as movement. The shift is small enough to keep the tool on the target, and five
        // moves of 0.02 s raise the timer from 0.02 to 0.12.
        for (int i = 1; i <= 5; ++i)
            w.MoveFinger(finger + Vec2{0.01f * static_cast<float>(i % 2), 0});
        w.Step();
        EXPECT_NEAR(timer(), 0.12f, 1e-5f) << "five steps with movement";
        EXPECT_TRUE(log.Contains(std::string("Rubbing: ") + c.target));
        w.Lift();
        // The list outlives the reloaded scene, and the next case expects it to be empty.
        events.clear();
    }
}

TEST_F(Targets, AnUnknownKindOfMeetingIsLoggedAndNothingRuns) {
    Use({"Timer"});
    auto* timer = Condition<TargetCondition_FinishAfterPeriodOfTime>("Timer");
    // 7 is none of the kinds the tool handles. It connects anyway and logs the problem once on
    // arrival, not at each of the five steps.
    timer->effectTriggerEnum = static_cast<EEffectTriggerEnum>(7);
    PlaceOn("Timer");
    w.Step(5);
    EXPECT_EQ(log.Count("EffectTriggerEnum type not handeled"), 1u);
    EXPECT_EQ(tool->currentTarget.Get(), timer) << "connected all the same";
    EXPECT_EQ(timer->timer, 0.0f);
}

TEST_F(Targets, ComingBackFromAPauseSendsTheToolHomeOffTheTargetItLiesOn) {
    Use({"Timer"});
    tool->backToStartPosition = true;
    PlaceOn("Timer");
    w.Step();
    ASSERT_TRUE(tool->currentTarget);
    w.engine->Pause();
    w.Step(2);
    EXPECT_TRUE(tool->currentTarget) << "going into the pause does nothing";
    w.engine->Resume();
    // Coming back is what moves the tool: it glides home, leaves the area on the way and so ends
    // the visit with one exit.
    w.Step(40);
    EXPECT_FALSE(tool->currentTarget);
    EXPECT_EQ(Count("onTriggerExit"), 1);
    EXPECT_LT(engine::Distance(tool->GetNode()->LocalPosition(), tool->startPos.XY()), 1e-3f);
}

TEST(TargetStartUp, ConditionsSayWhatTheirTargetLacks) {
    struct Case {
        const char* type;
        const char* message;
    } cases[] = {
        {"TargetCondition_FadeIn", "Canvas/Odd: Image component is missing!"},
        {"TargetCondition_FadeOut", "Canvas/Odd: Image component is missing!"},
        {"TargetCondition_FinishAfterPeriodOfTime",
         "effectTriggerEnum must be set to OnTouchStay (1) or OnRub (2)"},
        {"TargetCondition_RightAmountOfTime",
         "effectTriggerEnum must be set to OnTouchStay (1) or OnRub (2)"},
    };
    ToolkitWorld w;
    w.Load("Bench");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new capture for each type, since the types share messages in pairs and an earlier one
        // would satisfy the check.
        engine::LogCapture log;
        engine::Node* odd = w.Path("Canvas")->AddChild("Odd");
        const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
        ASSERT_NE(type, nullptr);
        odd->AddComponent(*type); // wakes at once in the running scene
        EXPECT_TRUE(log.Contains(c.message));
        // Removed at once, so that the next case has Canvas/Odd to itself.
        w.engine->DestroyImmediate(odd);
    }
}

} // namespace
} // namespace game
