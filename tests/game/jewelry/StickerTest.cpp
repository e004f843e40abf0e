// Stickers on the stone of the fixture workshop's main-stone menu (tests/fixtures/jewelry): the
// stone is drawn twice its size, the limit markers 40 canvas units round its middle, and a sticker
// is 10 units wide, sized between 10 and 30.

#include "game/jewelry/Sticker.h"

#include "engine/input/PointerEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/jewelry/WorkshopWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using test::Workshop;

// Builds a pointer event with only the finger and the world position filled in. The fixture's own
// At(i) hides this function inside the tests, which is why they spell it game::At.
engine::PointerEvent At(engine::Vec2 world, int finger = 0) {
    engine::PointerEvent e;
    e.pointerId = finger;
    e.worldPosition = world;
    return e;
}

/// Degrees folded into (-180, 180].
float Folded(float degrees) {
    // fmod keeps the sign of its input and leaves a value between -360 and 360, so one correction
    // is enough: -270 becomes 90. Exactly -180 becomes 180, which lets the two spellings of a half
    // turn compare equal.
    float d = std::fmod(degrees, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

class Stickers : public Workshop {
public:
    /// The main-stone menu open on a mended necklace with `count` stickers (pictures 0, 1, 2, ...).
    void Open(std::size_t count) {
        // The three tools are run to their end before the decoration menus open. Tapping entry i
        // then gives sticker i picture i, so the order of the taps is the order of the record's
        // entries.
        Mend(JewelryType::Necklace);
        FinishRepair();
        m->OpenMainStoneDecorationMenu();
        m->OpenMainStoneStickersSelectMenu();
        for (std::size_t i = 0; i < count; ++i)
            TapChoice(kStoneRow, i);
        w.Frame(); // their start: limits found, controls shown
    }
    // The index is the place among the stone's stickers, not a fixed identity: after a deletion
    // the same number names another sticker.
    Sticker* At(std::size_t i) const { return StoneStickers()->Child(i)->GetComponent<Sticker>(); }
    engine::Node* Controls(std::size_t i) const {
        return StoneStickers()->Child(i)->FindChild("StickerControlRect");
    }
    engine::Vec2 Limit(const char* name) const {
        return w.Path("Canvas/MainStoneDecorationMenu/" + std::string(name))->WorldPosition();
    }
    /// A drag of sticker `i` to `world` and its release there.
    void DragTo(std::size_t i, engine::Vec2 world) const {
        // The press already happens at the destination, so the sticker jumps there with the drag.
        // The end of the drag comes before the release, and it is the end that writes the record.
        At(i)->OnPointerDown(game::At(world));
        At(i)->OnDrag(game::At(world));
        At(i)->OnEndDrag(game::At(world));
        At(i)->OnPointerUp(game::At(world));
    }
};

TEST_F(Stickers, ANewStickerShowsItsControlsAndItsRecordEntry) {
    Open(2);
    ASSERT_EQ(StoneStickers()->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Controls(i)->ActiveSelf());
        EXPECT_TRUE(At(i)->dragEnabled);
        // The limit markers are found by the sticker itself during the frame that Open runs last.
        EXPECT_EQ(At(i)->topLimit.Get(), w.Path("Canvas/MainStoneDecorationMenu/TopLimitStickerDrag"));
    }
    ASSERT_EQ(Design().stickers.size(), 2u);
    EXPECT_EQ(Design().stickers[1], "art/sticker1.svg");
    EXPECT_EQ(Design().stickerDeltaSizes[0], (engine::Vec2{10, 10}));
    EXPECT_EQ(Design().stickerPositions[0], (engine::Vec2{0, 0}));
}

TEST_F(Stickers, ADragFollowsTheFingerBetweenTheLimitsAndItsEndIsRecordedAtItsPlace) {
    Open(2);
    const engine::Vec2 top = Limit("TopLimitStickerDrag");
    const engine::Vec2 right = Limit("RigthtLimitStickerDrag");
    // Only the height lies outside the limits here. It shows that each axis is held separately: y
    // stops at the marker while x keeps its 0.1.
    const engine::Vec2 beyondTop{top.x + 0.1f, top.y + 1};
    At(1)->OnPointerDown(game::At(beyondTop));
    At(1)->OnDrag(game::At(beyondTop));
    EXPECT_NEAR(At(1)->GetNode()->WorldPosition().y, top.y, 1e-5f) << "held at the top marker's height";
    EXPECT_NEAR(At(1)->GetNode()->WorldPosition().x, top.x + 0.1f, 1e-5f) << "still following sideways";
    EXPECT_FALSE(At(1)->canDisableDecor);
    At(1)->OnDrag(game::At({right.x + 2, 0}));
    EXPECT_NEAR(At(1)->GetNode()->WorldPosition().x, right.x, 1e-5f);
    // Turned by hand in the middle of the drag, so that its end has a rotation to record besides
    // the position.
    At(1)->GetNode()->SetWorldRotation(30);
    At(1)->OnEndDrag(game::At({right.x + 2, 0}));
    EXPECT_TRUE(At(1)->canDisableDecor);
    // The record keeps the anchored position on the stone, not the world position the finger
    // gives.
    EXPECT_EQ(Design().stickerPositions[1], At(1)->GetNode()->AnchoredPosition());
    EXPECT_NEAR(Design().stickerPositions[1].x, 20.0f, 1e-3f)
        << "40 canvas units on a stone drawn twice its size";
    EXPECT_NEAR(Design().stickerRotations[1], 30.0f, 1e-3f);
    EXPECT_EQ(Design().stickerPositions[0], (engine::Vec2{0, 0})) << "the other sticker's entry is its own";
}

TEST_F(Stickers, TheHandleTurnsAndSizesTheStickerWithinItsBounds) {
    Open(1);
    Sticker* sticker = At(0);
    // The bounds are replaced so that width and height are cut differently: a reach of 1.5 asks
    // for 150 both ways, the width stops at 120 and the height, allowed up to 200, stays 150.
    sticker->minWidth = 100;
    sticker->maxWidth = 120;
    sticker->minHeight = 100;
    sticker->maxHeight = 200;
    const engine::Vec2 s = sticker->GetNode()->WorldPosition();
    // With both coordinates at 1.5 / sqrt(2), about 1.06, the handle lies exactly 1.5 from the
    // centre in each case, so only the angle changes between them.
    const float k = 1.5f / std::sqrt(2.0f);
    struct Case {
        engine::Vec2 handle; ///< from the centre
        float rotation;
    };
    // The handle at the lower right means no turn. At the upper right it has gone a quarter turn,
    // -270 folding to 90, and at the upper left a half turn.
    for (const Case& c : {Case{{k, -k}, 0}, Case{{k, k}, -270}, Case{{-k, k}, -180}}) {
        SCOPED_TRACE(c.rotation);
        sticker->RotateAndScaleTowards(s + c.handle);
        EXPECT_NEAR(Folded(sticker->GetNode()->WorldRotation()), Folded(c.rotation), 1e-3f);
        EXPECT_NEAR(sticker->touchDelta, 1.5f, 1e-5f);
        EXPECT_NEAR(sticker->newWidth, 120, 1e-3f);
        EXPECT_NEAR(sticker->newHeight, 150, 1e-3f);
        EXPECT_EQ(sticker->GetNode()->SizeDelta(), (engine::Vec2{sticker->newWidth, sticker->newHeight}));
        // The controls scale by size over the smallest size: 120 / 100 and 150 / 100. Measured
        // against the sticker's starting 10 units it would be 12 and 15.
        EXPECT_NEAR(Controls(0)->LocalScale().x, 1.2f, 1e-5f);
        EXPECT_NEAR(Controls(0)->LocalScale().y, 1.5f, 1e-5f);
        for (const char* button : {"Resize", "Apply", "Delete"}) {
            const engine::Node* b = Controls(0)->FindChild(button);
            EXPECT_NEAR(Folded(b->WorldRotation()), 0, 1e-3f) << button << " stays upright";
            // Unturned, the buttons are drawn at the stone's scale, whatever the sticker's size.
            if (c.rotation == 0) {
                EXPECT_NEAR(b->WorldScale().x, sticker->GetNode()->WorldScale().x, 1e-5f) << button;
                EXPECT_NEAR(b->WorldScale().y, sticker->GetNode()->WorldScale().y, 1e-5f) << button;
            }
        }
        EXPECT_TRUE(sticker->canDisableDecor);
    }
    // A reach of about 0.014 falls far below the lower bound, so the width is held at 100.
    sticker->RotateAndScaleTowards(s + engine::Vec2{0.01f, -0.01f});
    EXPECT_NEAR(sticker->newWidth, 100, 1e-3f) << "never below the smallest size";
    EXPECT_EQ(Design().stickerDeltaSizes[0], (engine::Vec2{10, 10})) << "a resize stores nothing by itself";
}

TEST_F(Stickers, ThreeIdleSecondsFadeTheControlsAndApplyTheSticker) {
    Open(1);
    engine::LogCapture log;
    // Turning and sizing by the handle changes the sticker but not yet the record; the test waits
    // to see the idle time store it.
    At(0)->RotateAndScaleTowards(At(0)->GetNode()->WorldPosition() + engine::Vec2{0.2f, 0.05f});
    const engine::Vec2 size = At(0)->GetNode()->SizeDelta();
    const float rotation = At(0)->GetNode()->WorldRotation();
    // Just short of three seconds: nothing has begun to fade and nothing is logged.
    w.Run(2.9);
    EXPECT_TRUE(Controls(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(Controls(0)->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_FALSE(log.Contains("Gasim decotrans"));
    // 3.25 s in all. The log line has come and the controls are almost invisible, yet they are
    // still active and the sticker can still be dragged.
    w.Run(0.35);
    EXPECT_TRUE(log.Contains("Gasim decotrans"));
    EXPECT_TRUE(Controls(0)->ActiveSelf()) << "fading";
    EXPECT_LT(Controls(0)->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
    EXPECT_TRUE(At(0)->dragEnabled);
    // 3.75 s in all. Only now are the controls switched off and dragging disabled, and the size
    // and rotation stand in the record.
    w.Run(0.5);
    EXPECT_FALSE(Controls(0)->ActiveSelf());
    EXPECT_FALSE(At(0)->dragEnabled);
    EXPECT_EQ(Design().stickerDeltaSizes[0], size);
    EXPECT_NEAR(Design().stickerRotations[0], rotation, 1e-4f);

    // Applied, it stays put under a drag until a press brings its controls back.
    const engine::Vec2 before = At(0)->GetNode()->WorldPosition();
    At(0)->OnDrag(game::At(before + engine::Vec2{0.1f, 0}));
    EXPECT_EQ(At(0)->GetNode()->WorldPosition(), before);
    At(0)->OnPointerDown(game::At(before));
    EXPECT_TRUE(Controls(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(Controls(0)->GetComponent<engine::CanvasGroup>()->alpha, 1);
    At(0)->OnDrag(game::At(before + engine::Vec2{0.1f, 0}));
    EXPECT_NEAR(At(0)->GetNode()->WorldPosition().x, before.x + 0.1f, 1e-5f);
}

TEST_F(Stickers, AFingerStillDraggingKeepsTheControlsShown) {
    Open(1);
    const engine::Vec2 p = At(0)->GetNode()->WorldPosition();
    At(0)->OnPointerDown(game::At(p));
    // Thirty rounds of 0.2 s make 6 s, twice the idle time. The finger stays on one point, so it
    // is the continued drag events that count, not any distance moved.
    for (int i = 0; i < 30; ++i) {
        At(0)->OnDrag(game::At(p));
        w.Run(0.2);
    }
    EXPECT_TRUE(Controls(0)->ActiveSelf());
    EXPECT_TRUE(At(0)->dragEnabled);
}

TEST_F(Stickers, DeletingOneMovesTheLaterEntriesUpWithTheirStickers) {
    Open(3);
    // Rotations of 10, 20 and 30 mark the entries, so the 20 and 30 left after the deletion prove
    // that the first one went.
    for (std::size_t i = 0; i < 3; ++i)
        Design().stickerRotations[i] = 10.0f * static_cast<float>(i + 1);
    // Kept as nodes, since indices 1 and 2 mean other stickers, or none, once the first is
    // deleted.
    engine::Node* second = StoneStickers()->Child(1);
    engine::Node* third = StoneStickers()->Child(2);
    At(0)->Delete();
    ASSERT_EQ(Design().stickers.size(), 2u);
    EXPECT_EQ(Design().stickers, (std::vector<std::string>{"art/sticker1.svg", "art/sticker.svg"}));
    EXPECT_EQ(Design().stickerRotations, (std::vector<float>{20, 30}));
    EXPECT_EQ(Design().stickerPositions.size(), 2u);
    EXPECT_EQ(Design().stickerDeltaSizes.size(), 2u);
    // In the same frame already, the stickers that stay hold the places of their entries.
    EXPECT_EQ(second->SiblingIndex(), 0);
    EXPECT_EQ(third->SiblingIndex(), 1);
    // Index 1 is now the sticker that was third. Its position must land in entry 1 and leave entry
    // 0 alone.
    DragTo(1, Limit("LeftLimitStickerDrag"));
    EXPECT_NEAR(Design().stickerPositions[1].x, -20.0f, 1e-3f) << "the third sticker writes its new entry";
    EXPECT_EQ(Design().stickerPositions[0], (engine::Vec2{0, 0}));
    w.Frame();
    EXPECT_EQ(StoneStickers()->ChildCount(), 2u);
}

TEST_F(Stickers, ANewShapeTakesTheStickersInTheirOrderAndTheRecordStillFitsThem) {
    Open(4);
    // The nodes themselves are remembered, so the comparison after the change proves that the same
    // stickers moved over and were not rebuilt.
    std::vector<engine::Node*> stickers;
    for (const auto& s : StoneStickers()->Children())
        stickers.push_back(s.get());
    const engine::Vec2 spot = Limit("TopLimitStickerDrag");
    DragTo(2, spot);
    const engine::Vec2 world = stickers[2]->WorldPosition();
    // A copy, not a reference: Design() returns the live record, which the new shape and the later
    // drag go on changing.
    const MainStoneStruct before = Design();
    m->OpenMainStoneShapesSelectMenu();
    TapChoice(kStoneRow, 1);
    w.Frame();
    ASSERT_EQ(w.Path(kStones)->ChildCount(), 1u);
    EXPECT_EQ(Stone()->Name(), "WideStone");
    ASSERT_EQ(StoneStickers()->ChildCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(StoneStickers()->Child(i), stickers[i]) << i;
    EXPECT_EQ(stickers[2]->WorldPosition(), world) << "where it was on the screen";
    EXPECT_EQ(Design().stickers, before.stickers);
    EXPECT_EQ(Design().stickerPositions, before.stickerPositions);
    EXPECT_EQ(Design().mainStoneTemplate, "prefabs/jewelry/stone_wide.prefab.json");
    // A drag on the new stone still writes to the matching entry, -40 canvas units giving -20, and
    // leaves the entry of sticker 2 as it was.
    DragTo(3, Limit("BottomLimitStickerDrag"));
    EXPECT_NEAR(Design().stickerPositions[3].y, -20.0f, 1e-3f);
    EXPECT_EQ(Design().stickerPositions[2], before.stickerPositions[2]);
}

TEST_F(Stickers, TwoFingersTurnAndSizeTheSticker) {
    Open(1);
    Sticker* sticker = At(0);
    const engine::Vec2 c = sticker->GetNode()->WorldPosition();
    // The two fingers start 0.1 apart on a horizontal line, which is the distance and direction
    // the pinch is measured from.
    sticker->OnPointerDown(game::At(c + engine::Vec2{-0.05f, 0}, 1));
    sticker->OnPointerDown(game::At(c + engine::Vec2{0.05f, 0}, 2));
    // The second finger goes round a quarter turn and twice as far from the first.
    sticker->OnDrag(game::At(c + engine::Vec2{-0.05f, 0.2f}, 2));
    EXPECT_NEAR(sticker->GetNode()->SizeDelta().x, 20, 1e-3f);
    EXPECT_NEAR(Folded(sticker->GetNode()->WorldRotation()), 90, 1e-3f);
    EXPECT_EQ(sticker->GetNode()->WorldPosition(), c) << "a pinch does not move it";
    EXPECT_NEAR(Controls(0)->LocalScale().x, 2, 1e-5f);
    EXPECT_EQ(Design().stickerDeltaSizes[0], (engine::Vec2{10, 10}));
    // 0.6 apart is six times the start and would ask for 60 units; the upper bound holds it at 30.
    sticker->OnDrag(game::At(c + engine::Vec2{-0.05f, 0.6f}, 2));
    EXPECT_NEAR(sticker->GetNode()->SizeDelta().x, 30, 1e-3f) << "no bigger than its bounds";
    sticker->OnPointerUp(game::At(c + engine::Vec2{-0.05f, 0.6f}, 2));
    EXPECT_EQ(Design().stickerDeltaSizes[0], (engine::Vec2{30, 30})) << "stored when a finger lifts";
    EXPECT_NEAR(Folded(Design().stickerRotations[0]), 90, 1e-3f);
    // One finger left drags again.
    sticker->OnDrag(game::At(c + engine::Vec2{0.1f, 0}, 1));
    EXPECT_NEAR(sticker->GetNode()->WorldPosition().x, c.x + 0.1f, 1e-5f);
}

} // namespace
} // namespace game
