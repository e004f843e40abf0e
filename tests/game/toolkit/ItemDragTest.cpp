// A tool under a finger, on the fixture bench: picking it up, holding it under the top limit,
// releasing it, the glide home, a second finger and a pause in the middle of a drag.

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/toolkit/ToolkitWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using engine::Vec2;
using test::ToolkitWorld;

// A thousandth of a world unit, or about a tenth of a canvas unit at 108 canvas units to the world
// unit.
constexpr float kNear = 1e-3f;

::testing::AssertionResult Near(Vec2 found, Vec2 expected, float within = kNear) {
    if (engine::Distance(found, expected) <= within) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "found (" << found.x << ", " << found.y << "), expected ("
                                         << expected.x << ", " << expected.y << ")";
}

// Opens the bench for each test with one tool on it and counts how often its drag begins and ends.
// The tests drive the tool through fingers: `PickUp`, then `HoldToolAt` or `MoveFinger`, then
// `Lift`, with `Step` to let the glide home run. `HoldToolAt` is given the place of the tool,
// `MoveFinger` that of the finger, which lies 1.2 lower.
class ToolDrag : public ::testing::Test {
protected:
    void SetUp() override { Open("Bench"); }
    void Open(const char* scene) {
        w.Load(scene);
        tool = w.Get<ItemDrag>("Canvas/Tools/Tool");
        ASSERT_NE(tool, nullptr);
        begins = tool->onBeginDrag.Connect([this] { ++began; });
        ends = tool->onEndDrag.Connect([this] { ++ended; });
    }
    engine::Node* Node() const { return tool->GetNode(); }
    // `startPos` is local to Canvas/Tools, and the tool hangs under Canvas while held, so the
    // conversion goes through the original parent and not through the tool's current one.
    Vec2 Home() const { return w.Path("Canvas/Tools")->LocalToWorld().Apply(tool->startPos.XY()); }
    int StepsUntilHome() {
        return w.StepsUntil([&] { return engine::Distance(Node()->WorldPosition(), Home()) < 1e-4f; }, 200);
    }

    ToolkitWorld w;
    engine::LogCapture log;
    ItemDrag* tool = nullptr;
    engine::Connection begins, ends;
    int began = 0, ended = 0;
};

TEST_F(ToolDrag, StartRecordsTheRestingPlaceAndTheTopLimit) {
    EXPECT_EQ(tool->startParent.Get(), w.Path("Canvas/Tools"));
    EXPECT_EQ(tool->startPos, (Vec3{-800, -400, 0}));
    EXPECT_EQ(tool->startScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(tool->startDeltaSize, (Vec2{100, 100}));
    EXPECT_NEAR(tool->topLimit.y, 3.0f, kNear) << "Canvas/TopLimit sits 324 canvas units above the centre";
    EXPECT_EQ(tool->targetsDone, 0);
    EXPECT_EQ(tool->targets.size(), 11u) << "the authored list of areas, read from the scene";
}

TEST_F(ToolDrag, HeldToolHangsAboveTheFingerOnTheCanvasNeverAboveTheTopLimit) {
    w.PickUp(*tool);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(Node()->Parent(), w.Path("Canvas"));
    EXPECT_EQ(Node()->SiblingIndex(), static_cast<int>(w.Path("Canvas")->ChildCount()) - 1)
        << "drawn above the rest of the interface";
    EXPECT_TRUE(Near(Node()->LocalScale(), {1.5f, 1.5f}));

    // The tool's height is the finger's plus 1.2, capped at the limit of 3: -1 gives 0.2, 1.8
    // gives 3, and 4 would give 5.2 but stays at 3.
    struct Case {
        Vec2 finger;
        Vec2 tool;
    } cases[] = {
        {{1, -1}, {1, 0.2f}},  // 1.2 above the finger
        {{-2, 1.8f}, {-2, 3}}, // exactly at the limit
        {{2, 4}, {2, 3}},      // held down at the limit, x still follows
    };
    for (const Case& c : cases) {
        w.MoveFinger(c.finger);
        EXPECT_TRUE(Near(Node()->WorldPosition(), c.tool));
        EXPECT_EQ(tool->targetMovePosition.z, ItemDrag::kHeldDepth);
        EXPECT_EQ(tool->targetMovePosition.z, 90);
        EXPECT_LE(Node()->WorldPosition().y, tool->topLimit.y + 1e-5f);
    }
    EXPECT_EQ(ended, 0);
}

TEST_F(ToolDrag, ReleaseSendsTheToolHomeAfterTwoStepsWithItsGrabbedLookUndone) {
    tool->backToStartPosition = true;
    w.PickUp(*tool);
    w.HoldToolAt({0, 0});
    w.Lift();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Node()->Parent(), w.Path("Canvas/Tools"));
    EXPECT_TRUE(Near(Node()->LocalScale(), {1, 1}));
    EXPECT_TRUE(Near(Node()->WorldPosition(), {0, 0})) << "the glide waits for two physics steps";
    w.Step();
    EXPECT_TRUE(Near(Node()->WorldPosition(), {0, 0}));
    w.Step();
    const Vec2 home = Home();
    // The drop was at the origin, so 40% of the way is simply `home * 0.4`.
    EXPECT_TRUE(Near(Node()->WorldPosition(), home * 0.4f)) << "40% of the way at each step (20 x 0.02)";
    // Each step leaves 60% of the distance, so the 8.3 units home shrink below 0.0001 after about
    // 23 steps; 40 leaves room.
    EXPECT_LT(StepsUntilHome(), 40);
}

TEST_F(ToolDrag, AToolPickedUpOnItsWayHomeStaysUnderTheFinger) {
    tool->backToStartPosition = true;
    w.PickUp(*tool);
    w.HoldToolAt({0, 0});
    w.Lift();
    // One step of waiting and two of gliding leave 0.6 x 0.6 = 0.36 of the 8.3 units, about 3, so
    // the tool is caught well before home.
    w.Step(3); // gliding
    ASSERT_GT(engine::Distance(Node()->WorldPosition(), Home()), 1.0f);
    w.PickUp(*tool);
    w.HoldToolAt({2, 1});
    // Ten steps give a glide that was still running time to pull the tool away from the held
    // point.
    w.Step(10);
    EXPECT_TRUE(Near(Node()->WorldPosition(), {2, 1})) << "the glide gives way to the finger";
}

TEST_F(ToolDrag, ReleaseLeavesAToolThatStaysWhereDroppedUnlessOutsideThePlayArea) {
    struct Case {
        const char* where;
        Vec2 drop;
        bool home;
    } cases[] = {{"on the picture", {2, -1}, false}, {"past the right edge", {9.5f, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ended = 0;
        w.PickUp(*tool);
        w.HoldToolAt(c.drop);
        w.Lift();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(Node()->Parent(), w.Path("Canvas/Tools"));
        w.Step(30);
        if (c.home) {
            EXPECT_TRUE(Near(Node()->WorldPosition(), Home()));
        } else {
            EXPECT_TRUE(Near(Node()->WorldPosition(), c.drop));
            EXPECT_TRUE(Near(Node()->LocalScale(), {1.5f, 1.5f})) << "nothing restores a tool that stays";
        }
        // Back to its resting place for the next case.
        Node()->SetLocalPosition(tool->startPos.XY());
        // Needed after the drop on the picture, as the tool keeps its 1.5 scale there.
        Node()->SetLocalScale({1, 1});
        w.Step();
    }
}

TEST_F(ToolDrag, ASecondFingerNeverMovesTheToolTheFirstHolds) {
    w.PickUp(*tool, 0);
    w.HoldToolAt({-1, 0}, 0);
    ASSERT_EQ(tool->HeldBy(), 0);
    // A second finger lands on the held tool and drags off elsewhere.
    w.Press(Node()->WorldPosition(), 1);
    // Finger 0 holds the tool, so movement and release of finger 1 are ignored even though it
    // pressed on the tool itself. `HeldBy` gives the id of the holding finger, and -1 when there
    // is none.
    w.MoveFinger({3, -2}, 1);
    w.MoveFinger({4, -3}, 1);
    EXPECT_TRUE(Near(Node()->WorldPosition(), {-1, 0}));
    w.Lift(1);
    EXPECT_EQ(ended, 0) << "the second finger's release ends nothing";
    EXPECT_EQ(began, 1);
    EXPECT_EQ(tool->HeldBy(), 0);
    w.HoldToolAt({1, 1}, 0);
    EXPECT_TRUE(Near(Node()->WorldPosition(), {1, 1})) << "the first finger still has it";
    w.Lift(0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tool->HeldBy(), -1);
}

TEST_F(ToolDrag, APauseInTheMiddleOfADragEndsItAndTheFingerLetsGo) {
    tool->backToStartPosition = true;
    w.PickUp(*tool);
    w.HoldToolAt({0, 0});
    w.engine->Pause();
    EXPECT_EQ(ended, 1) << "the pause ends the drag as a release would";
    EXPECT_EQ(tool->HeldBy(), -1);
    EXPECT_EQ(Node()->Parent(), w.Path("Canvas/Tools"));
    w.Step(3);
    w.engine->Resume();
    // The finger that was down before the pause no longer moves the tool, nor ends a drag again.
    w.HoldToolAt({3, 1});
    EXPECT_GT(engine::Distance(Node()->WorldPosition(), {3, 1}), 1.0f);
    EXPECT_LT(StepsUntilHome(), 60);
    // The finger has stayed down through the pause; its release must not count as a second end, or
    // `ended` would be 2.
    w.Lift();
    EXPECT_EQ(ended, 1);
    // A new press picks it up as usual.
    w.PickUp(*tool);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(tool->HeldBy(), 0);
}

TEST_F(ToolDrag, ReleasingAToolThatIsNoLongerDraggableStillEndsTheDragAndGoesHome) {
    tool->backToStartPosition = true;
    tool->targetsToBeDone = 1;
    w.PickUp(*tool);
    w.HoldToolAt({0, 0});
    // With one target to do and none done, lowering the count completes the tool at once, while
    // the finger still holds it. The release must still go through, since it is what fires
    // `onEndDrag` and sends the tool home.
    tool->DecreseTargetsToBeDone(); // done while held
    EXPECT_FALSE(tool->isDraggable);
    w.HoldToolAt({2, 2});
    EXPECT_GT(engine::Distance(Node()->WorldPosition(), {2, 2}), 0.5f) << "a done tool follows no finger";
    w.Lift();
    EXPECT_EQ(ended, 1);
    EXPECT_LT(StepsUntilHome(), 60);
}

TEST_F(ToolDrag, ADragThatBeganOnAToolNotDraggableStillEnds) {
    tool->isDraggable = false;
    tool->backToStartPosition = true;
    const Vec2 home = Node()->WorldPosition();
    w.PickUp(*tool);
    EXPECT_EQ(began, 0);
    EXPECT_EQ(Node()->Parent(), w.Path("Canvas/Tools")) << "not picked up";
    w.HoldToolAt({0, 0});
    EXPECT_TRUE(Near(Node()->WorldPosition(), home));
    // The release fires `onEndDrag` though no `onBeginDrag` came before it, so listeners cannot
    // count on the two arriving in pairs.
    w.Lift();
    EXPECT_EQ(ended, 1);
}

TEST_F(ToolDrag, ASmoothDragFollowsByAFactorThatGrowsWithThePhysicsClock) {
    tool->lepring = true;
    tool->draggingSpeed = 1;
    w.PickUp(*tool);
    // Early on the factor is small: the tool only moves part of the way.
    const Vec2 from = Node()->WorldPosition();
    w.HoldToolAt({0, 0});
    // The factor is the physics time over 1.5 s. Staying below 0.2 means that less than 0.3 s, or
    // 15 steps of 0.02, has passed; a fixture that stepped longer beforehand would fail here.
    const float factor = static_cast<float>(engine::Time::FixedTime()) / 1.5f;
    ASSERT_LT(factor, 0.2f);
    EXPECT_TRUE(Near(Node()->WorldPosition(), engine::Lerp(from, {0, 0}, factor)));
    // Once 1.5 s of physics have passed the factor is 1: the smooth drag has become a direct one.
    w.Step(80);
    // The 80 steps of 0.02 s add 1.6 s, past the 1.5 s at which the factor reaches 1.
    w.HoldToolAt({1, -1});
    EXPECT_TRUE(Near(Node()->WorldPosition(), {1, -1}));
}

TEST(ToolStartUp, WithoutATopLimitItSaysSoAndTheToolStillFollowsTheFinger) {
    ToolkitWorld bare;
    // Set up before the scene is loaded, because the message comes from the tool's start-up during
    // `Load`.
    engine::LogCapture missing;
    bare.Load("NoTopLimit");
    auto* lone = bare.Get<ItemDrag>("Canvas/Tools/Tool");
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(missing.Count("Canvas/Tools/Tool: There is no 'TopLimit' game object on the scene!"), 1u);
    EXPECT_EQ(lone->startParent.Get(), bare.Path("Canvas/Tools")) << "what was recorded before stays";
    bare.PickUp(*lone);
    bare.MoveFinger({0, 3.5f});
    // 3.5 + 1.2 = 4.7 is above the bench's limit of 3, so nothing caps the tool here.
    EXPECT_TRUE(Near(lone->GetNode()->WorldPosition(), {0, 4.7f}));
}

} // namespace
} // namespace game
