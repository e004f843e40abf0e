// What a piece does on the workshop's stand (tests/fixtures/jewelry): its impurities become the
// tools' targets, a dent done stops the hammer's swing, and the stones it builds from a design.

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/jewelry/Jewelry.h"
#include "game/jewelry/JewelryEarring.h"
#include "game/jewelry/Sticker.h"
#include "game/toolkit/TargetCondition_FadeOut.h"
#include "tests/game/jewelry/WorkshopWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using test::Workshop;

/// The trigger areas of a group of impurities, in child order.
std::vector<engine::Collider2D*> Areas(const engine::Node* piece, const char* group) {
    // Children are read in hierarchy order, because the registration test compares this list with
    // the tool's own targets index by index. The group is a path below the piece, such as
    // "Impurities/Rust", and has to exist there.
    std::vector<engine::Collider2D*> areas;
    for (const auto& impurity : piece->Find(group)->Children())
        areas.push_back(impurity->GetComponent<engine::Collider2D>());
    return areas;
}

// Runs the same check for a single piece and for a pair. The expected list is built from the scene
// tree itself, so it follows the fixture's number of impurities instead of fixed counts.
TEST_F(Workshop, ThePiecesImpuritiesBecomeTheToolsTargetsEachToolStartingAfresh) {
    struct Case {
        JewelryType kind;
        std::vector<const char*> pieces; ///< the piece, and the second earring of a pair
    };
    // "." stands for the piece itself and is resolved by hand further down; any other entry is
    // looked up below the piece.
    const Case cases[] = {{JewelryType::Necklace, {"."}}, {JewelryType::Earrings, {".", "SecondEarring"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces.size());
        Mend(c.kind);
        // A tool left over from another piece: done, switched off, with targets of its own.
        for (const char* name : {"ItemWelder", "ItemCloth", "ItemHammer"}) {
            // Equal counts of 3 make the tool look finished, and the two null targets would show
            // up as a wrong list size if registering added to the old list instead of replacing
            // it.
            ItemDrag* tool = Tool(name);
            tool->targetsDone = 3;
            tool->targetsToBeDone = 3;
            tool->isDraggable = false;
            tool->targets.assign(2, nullptr);
            tool->GetComponent<engine::Collider2D>()->SetEnabled(false);
            tool->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
        }
        // Registering is called on the first earring only, so for a pair this one call has to
        // gather the second earring's impurities too.
        Piece()->GetComponent<Jewelry>()->RegisterForRepair();
        const std::pair<const char*, const char*> groups[] = {{"ItemWelder", "Impurities/BrokenPlaces"},
                                                              {"ItemCloth", "Impurities/Rust"},
                                                              {"ItemHammer", "Impurities/Dents"}};
        for (const auto& [name, group] : groups) {
            SCOPED_TRACE(name);
            ItemDrag* tool = Tool(name);
            std::vector<engine::Collider2D*> expected;
            // The order matters: the piece's own areas come first, then those of the second
            // earring, each group in child order.
            for (const char* at : c.pieces) {
                const engine::Node* piece = std::string(at) == "." ? Piece() : Piece()->Find(at);
                EXPECT_TRUE(piece->FindChild("Impurities")->ActiveSelf());
                for (engine::Collider2D* area : Areas(piece, group))
                    expected.push_back(area);
            }
            // An assertion that stops the test, since the loop after it indexes the tool's list up
            // to the expected size.
            ASSERT_EQ(tool->targets.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(tool->targets[i].Get(), expected[i]) << i;
            EXPECT_EQ(tool->targetsToBeDone, static_cast<int>(expected.size()));
            EXPECT_EQ(tool->targetsDone, 0);
            EXPECT_TRUE(tool->isDraggable);
            EXPECT_TRUE(tool->GetComponent<engine::Collider2D>()->Enabled());
            EXPECT_TRUE(tool->GetComponent<engine::Rigidbody2D>()->simulated);
        }
    }
}

TEST_F(Workshop, TheClothIsDoneOnlyOnceTheRustOfBothEarringsIs) {
    Mend(JewelryType::Earrings);
    ItemDrag* cloth = Tool("ItemCloth");
    // Two rust spots on each of two earrings make 4 targets for the one cloth.
    ASSERT_EQ(cloth->targetsToBeDone, 4);
    // Three of the four are counted here, so the workshop must not yet hear that the dirt is gone;
    // the fourth call tips it and also locks the cloth.
    for (int i = 0; i < 3; ++i)
        cloth->DecreseTargetsToBeDone();
    EXPECT_FALSE(m->dirtRemoved);
    cloth->DecreseTargetsToBeDone();
    EXPECT_TRUE(m->dirtRemoved);
    EXPECT_FALSE(cloth->isDraggable);
}

TEST_F(Workshop, ADentDonePutsTheHammerBackToRestOnEitherEarring) {
    Mend(JewelryType::Earrings);
    Animator* swing = w.Get<Animator>("Canvas/JewelryMakerMenu/Items/ItemHammer/Picture");
    // The second path goes through the nested earring, so both dents can be found from the one
    // piece.
    for (const char* dent : {"Impurities/Dents/Dent0", "SecondEarring/Impurities/Dents/Dent0"}) {
        SCOPED_TRACE(dent);
        // Started anew for each dent, because the dent before it has left the animator in Idle.
        swing->Play("Hammering");
        auto* condition = Piece()->Find(dent)->GetComponent<TargetCondition_FadeOut>();
        // The condition is stepped by hand, with no hammer touching the dent. The swing is checked
        // before each step, so it has to last until the very step that completes the dent.
        while (!condition->targetDone) {
            EXPECT_TRUE(swing->IsInState("Hammering"));
            condition->TargetCondition();
        }
        EXPECT_TRUE(swing->IsInState("Idle"));
    }
}

TEST_F(Workshop, StickersOnAFinishedStoneCannotBePickedUpAndAStoneWithoutPatternStaysClear) {
    Mend(JewelryType::Necklace);
    MainStoneStruct design;
    design.mainStoneTemplate = "prefabs/jewelry/stone.prefab.json";
    // The sticker lists run in parallel: index 1 is the second picture at (-3, 4), 20 units wide
    // and turned 45 degrees. No pattern is set, which is what the clear picture below answers to.
    design.color = {1, 0, 0, 1};
    design.stickers = {"art/sticker.svg", "art/sticker1.svg"};
    design.stickerPositions = {{1, 2}, {-3, 4}};
    design.stickerDeltaSizes = {{10, 10}, {20, 20}};
    design.stickerRotations = {0, 45};
    Piece()->GetComponent<Jewelry>()->SetMainStones(design);
    w.Frame();
    // Each slot of the finished piece holds its stone as first child, and every one of them must
    // carry both stickers.
    for (const auto& slot : Piece()->Find("JewBase/MainStones")->Children()) {
        SCOPED_TRACE(slot->Name());
        const engine::Node* stone = slot->Child(0);
        EXPECT_EQ(ImageBelow(stone, "Mask/Pattern")->sprite.path, "art/clear.svg");
        const engine::Node* stickers = stone->Find("Mask/Stickers");
        ASSERT_EQ(stickers->ChildCount(), 2u);
        for (const auto& sticker : stickers->Children()) {
            EXPECT_FALSE(sticker->GetComponent<Sticker>()->Enabled());
            EXPECT_FALSE(sticker->FindChild("StickerControlRect")->ActiveSelf()) << "its controls never show";
        }
    }
    // The design was a local one, so the shared record has to stay empty even though stickers were
    // created.
    EXPECT_EQ(Design().stickers.size(), 0u) << "the stickers built are not the design's";
}

} // namespace
} // namespace game
