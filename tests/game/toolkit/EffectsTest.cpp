// The effect helpers on the fixture effects scene: a group stepped through one by one, soft fades
// over physics steps, animation counters and particles; and switching a tool with its targets.

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/toolkit/BasicEffects_AnimatorStateManager.h"
#include "game/toolkit/BasicEffects_ItemGroupManager.h"
#include "game/toolkit/OtherBasicEffects.h"
#include "tests/game/toolkit/ToolkitWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using test::ToolkitWorld;

// Loads the "Effects" scene for each test, calls the effect helpers directly on its objects and
// advances the engine with `w.Step` to see what they do over time. The group tests share one
// subscription: the fixture counts `finishedGroupOfItems` in `finishes`, and `Shown` turns the
// items' active state into a short string to compare. Fades and destruction take effect over
// steps, so the number of steps is part of what is checked. The last two tests build a world of
// their own.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        w.Load("Effects");
        group = w.Get<BasicEffects_ItemGroupManager>("Canvas/Group");
        // A failed assertion leaves SetUp before the connection is made, and GoogleTest then skips
        // the test body, so no test runs with a null group.
        ASSERT_NE(group, nullptr);
        finished = group->finishedGroupOfItems.Connect([this] { ++finishes; });
    }
    /// Which of the group's three items are active, as "1 0 0".
    std::string Shown() const {
        std::string s;
        for (const char* name : {"Canvas/Group/I0", "Canvas/Group/I1", "Canvas/Group/I2"}) {
            engine::Node* n = w.Path(name);
            // "x" stands for an item whose path finds no node, which is how a destroyed item shows
            // up. Each entry ends with a space and the return cuts the last one: "1 1 0 " becomes
            // "1 1 0".
            s += !n ? "x" : (n->ActiveSelf() ? "1" : "0");
            s += ' ';
        }
        return s.substr(0, s.size() - 1);
    }

    ToolkitWorld w;
    engine::LogCapture log;
    BasicEffects_ItemGroupManager* group = nullptr;
    engine::Connection finished;
    int finishes = 0;
};

TEST_F(Effects, AGroupOfThreeIsSteppedThroughOneByOne) {
    struct Step {
        std::string shown;
        int finishes;
    };
    // Showing: call n turns on item n. With item 0 already on, calls 1 and 2 show I1 and I2, and
    // call 3 finds nothing left and fires the event. Hiding: call n turns off item n - 1, so call
    // 3 deals with I2 and fires the event at once.
    struct Case {
        const char* what;
        bool activate;
        std::vector<Step> steps;
    } cases[] = {
        {"showing forward: item 0 is shown from the start", true, {{"1 1 0", 0}, {"1 1 1", 0}, {"1 1 1", 1}}},
        {"hiding forward: the event comes with the last item",
         false,
         {{"0 1 0", 0}, {"0 0 0", 0}, {"0 0 0", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Load("Effects");
        group = w.Get<BasicEffects_ItemGroupManager>("Canvas/Group");
        finishes = 0;
        finished = group->finishedGroupOfItems.Connect([this] { ++finishes; });
        ASSERT_EQ(Shown(), "1 0 0");
        // The scene starts with only I0 on. I1 is switched on here so that the first hiding call
        // leaves a visible item: "1 1 0" becomes "0 1 0".
        if (!c.activate) w.Path("Canvas/Group/I1")->SetActive(true);
        int call = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("call " + std::to_string(++call));
            if (c.activate)
                group->Effect_ActivateOneByOneForward(false);
            else
                group->Effect_DeactivateOneByOneForward(false);
            EXPECT_EQ(Shown(), s.shown);
            EXPECT_EQ(finishes, s.finishes);
            EXPECT_EQ(group->counter, call);
        }
        EXPECT_EQ(log.Count("Group of items finished"), c.activate ? 1u : 0u);
        log.Clear();
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Effects, ShowingForwardLogsTheCounterAndCanDestroyTheOneBefore) {
    group->Effect_ActivateOneByOneForward(true);
    EXPECT_TRUE(log.Contains("Counter: 1 List count: 3"));
    // The call only marks the item for destruction. It is still found by its path until the next
    // step removes it, hence the "x" after `Step`.
    EXPECT_TRUE(w.Path("Canvas/Group/I0")->IsDestroyPending());
    w.Step();
    EXPECT_EQ(Shown(), "x 1 0");
}

TEST_F(Effects, AStepPastTheEndOfTheGroupWarnsOnceAndChangesNothing) {
    for (int i = 0; i < 3; ++i)
        group->Effect_DeactivateOneByOneForward(false);
    ASSERT_EQ(finishes, 1);
    for (int i = 0; i < 3; ++i) {
        group->Effect_DeactivateOneByOneForward(true);
        group->Effect_ActivateOneByOneForward(true);
    }
    EXPECT_EQ(log.Count("is past the 3 items of the group"), 1u);
    EXPECT_TRUE(log.Contains("Canvas/Group"));
    EXPECT_EQ(group->counter, 3);
    EXPECT_EQ(finishes, 1);
    // An item marked for destruction would still be found until a step has run, so the step comes
    // before the check.
    w.Step();
    EXPECT_EQ(Shown(), "0 0 0") << "nothing destroyed";
    // Set again, the group steps and may warn again.
    group->SetCounterToMax();
    // The last index, 3 - 1, not the item count. One showing call from here takes the counter to 3
    // and fires the event a second time; the call after that is past the end and warns again.
    EXPECT_EQ(group->counter, 2);
    group->Effect_ActivateOneByOneForward(false);
    EXPECT_EQ(finishes, 2);
    group->Effect_ActivateOneByOneForward(false);
    EXPECT_EQ(log.Count("is past the 3 items of the group"), 2u);
    group->SetCounterToZero();
    group->Effect_ActivateOneByOneForward(false);
    EXPECT_EQ(Shown(), "0 1 0");
}

TEST_F(Effects, SoftDisappearTakesTwentyStepsThenHidesTheObjectLeavingItWhite) {
    auto* fader = w.Get<OtherBasicEffects>("Canvas/Fader");
    auto* image = w.Get<engine::Image>("Canvas/Fader");
    fader->Effect_SoftDisappear(0.05f);
    EXPECT_EQ(image->color, engine::Color::White()) << "the picture's own tint is reset";
    w.Step(); // the frame of the call: the fade starts at its end
    // The first step only started the fade, so these 19 lower alpha 19 times: 1 - 19 x 0.05 =
    // 0.05.
    w.Step(19);
    EXPECT_NEAR(image->color.a, 0.05f, 1e-5f);
    w.Step();
    EXPECT_LE(image->color.a, 0.0f) << "zero or just below after 20 steps";
    EXPECT_GT(image->color.a, -1e-5f);
    EXPECT_TRUE(fader->GetNode()->ActiveSelf());
    // Reaching zero does not hide the object yet; the following step does, and that same step
    // restores the tint and ends the routine.
    w.Step();
    EXPECT_FALSE(fader->GetNode()->ActiveSelf());
    EXPECT_EQ(image->color, engine::Color::White()) << "ready for the next appearance";
    EXPECT_EQ(fader->RunningRoutineCount(), 0);
}

TEST_F(Effects, SoftAppearShowsTheObjectAndRisesToOpaque) {
    auto* fader = w.Get<OtherBasicEffects>("Canvas/Fader");
    auto* image = w.Get<engine::Image>("Canvas/Fader");
    fader->GetNode()->SetActive(false);
    fader->Effect_SoftAppear(0.1f);
    EXPECT_TRUE(fader->GetNode()->ActiveSelf());
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0}));
    w.Step(); // the frame of the call
    w.Step(5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
    // Alpha rises by 0.1 a step, so ten steps would do and fifteen are run. Rounding may cost one
    // more increment, giving about 1.1, which the upper bound of 1.11 allows.
    w.Step(10);
    EXPECT_GE(image->color.a, 1.0f);
    EXPECT_LT(image->color.a, 1.11f);
    EXPECT_EQ(fader->RunningRoutineCount(), 0);
}

TEST_F(Effects, CountersStepTheAnimationsCounter) {
    auto* effects = w.Get<OtherBasicEffects>("Canvas/Counted");
    auto* counter = w.Get<BasicEffects_AnimatorStateManager>("Canvas/Counted");
    auto* anim = w.Get<engine::Animator>("Canvas/Counted");
    ASSERT_EQ(counter->anim.Get(), anim) << "taken from the same object";
    effects->IncreaseAnimatorCounter();
    effects->IncreaseAnimatorCounter();
    EXPECT_EQ(anim->GetInteger("Counter"), 2);
    EXPECT_EQ(effects->tempAnimCounter, 2);
    // Both components work on the same animator integer. From 2 the three calls give 3, 2 and 1; a
    // manager that kept its own count from 0 would end at -1.
    counter->Effect_IncreaseStateCounter();
    counter->Effect_DecreaseStateCounter();
    counter->Effect_DecreaseStateCounter();
    EXPECT_EQ(anim->GetInteger("Counter"), 1);
}

TEST_F(Effects, ACounterWithoutAnAnimationSaysSoAtStartUp) {
    engine::Node* bare = w.Path("Canvas")->AddChild("Plain");
    bare->AddComponent<BasicEffects_AnimatorStateManager>();
    EXPECT_TRUE(
        log.Contains("Canvas/Plain: BasicEffects_AnimatorStateManager has no animation state machine"));
    bare->GetComponent<BasicEffects_AnimatorStateManager>()->Effect_IncreaseStateCounter(); // harmless
}

TEST_F(Effects, ParticlesOfTheFirstChildPlayAndStop) {
    auto* sparks = w.Get<engine::ParticleEffect>("Canvas/Sparkler/Sparks");
    auto* sparkler = w.Get<OtherBasicEffects>("Canvas/Sparkler");
    ASSERT_FALSE(sparks->IsPlaying());
    sparkler->PlayParticles();
    EXPECT_TRUE(sparks->IsPlaying());
    sparkler->StopParticles();
    EXPECT_FALSE(sparks->IsPlaying());
    auto* bare = w.Get<OtherBasicEffects>("Canvas/Bare");
    bare->PlayParticles(); // no child: nothing
    bare->StopParticles();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ToolSwitch, SwitchingAToolOffSwitchesOffItsTargetsForEveryTool) {
    ToolkitWorld w;
    w.Load("Bench");
    auto* tool = w.Get<ItemDrag>("Canvas/Tools/Tool");
    auto* effects = w.Get<OtherBasicEffects>("Canvas/Tools/Tool");
    auto* place = w.Get<engine::BoxCollider2D>("Canvas/Picture/Place1");
    effects->Effect_EnableDragableItem(false);
    EXPECT_FALSE(tool->isDraggable);
    EXPECT_FALSE(tool->GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_FALSE(tool->GetComponent<engine::Rigidbody2D>()->simulated);
    // The areas are objects of the scene, not copies held by the tool, so switching them off here
    // takes them away from other tools that list them.
    for (const auto& area : tool->targets)
        EXPECT_FALSE(area->Enabled()) << area->GetNode()->Path();
    // A second tool over the place finds nothing to touch there.
    engine::Node* other = w.Path("Canvas/Tools")->AddChild("Other");
    other->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    other->AddComponent<engine::Rigidbody2D>();
    auto* second = other->AddComponent<ItemDrag>();
    second->targets = {place};
    second->targetsToBeDone = 1;
    other->SetWorldPosition(place->GetNode()->WorldPosition());
    // The second tool lies right on the place with one target to do. Its count stays at 0 because
    // the place's collider is off; the same position scores once it is on again.
    w.Step(2);
    EXPECT_EQ(second->targetsDone, 0);
    effects->Effect_EnableDragableItem(true);
    EXPECT_TRUE(tool->isDraggable);
    EXPECT_TRUE(place->Enabled());
    w.Step(2);
    EXPECT_EQ(second->targetsDone, 1) << "switched on again, the place can be hit";
}

TEST(SoftFades, WithoutAPictureTheyWarnAndLeaveTheObjectAlone) {
    ToolkitWorld w;
    w.Load("Effects");
    engine::LogCapture log;
    auto* bare = w.Get<OtherBasicEffects>("Canvas/Bare");
    bare->Effect_SoftDisappear(0.1f);
    bare->Effect_PlayAnimation("Idle");
    EXPECT_TRUE(log.Contains("OtherBasicEffects.Effect_SoftDisappear on Canvas/Bare: there is no Image"));
    EXPECT_TRUE(log.Contains("OtherBasicEffects.Effect_PlayAnimation on Canvas/Bare: there is no Animator"));
    EXPECT_TRUE(bare->GetNode()->ActiveSelf());
}

} // namespace
} // namespace game
