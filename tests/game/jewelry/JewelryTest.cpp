// The display operations of a jewelry piece on the fixture pieces of tests/fixtures/look: a piece
// with two main-stone slots (40 and 80 wide, the stone is 40) and an earring pair.

#include "game/jewelry/Jewelry.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "game/jewelry/JewelryEarring.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// The engine is a member built together with the fixture, so it already exists when SetUp adds the
// stand to its active scene.
class Piece : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The old root is saved before it is replaced, and the prefab cache is emptied after the
        // switch, so a prefab cached under another root cannot answer for a fixture path.
        previousRoot = engine::Content::Root();
        engine::Content::SetRoot(std::filesystem::path(TIARA_TEST_FIXTURES) / "look");
        engine::Prefabs::ClearCache();
        Jewelry::stickerTemplate = "prefabs/jewelry/sticker.prefab.json";
        holder = engine->ActiveScene().AddRoot("Stand");
    }
    void TearDown() override {
        // The engine goes first, while the fixture root and the prefab cache are still in place;
        // holder must not be used from here on.
        engine.reset();
        engine::Prefabs::ClearCache();
        engine::Content::SetRoot(previousRoot);
        engine::ProcessState::ResetAll();
        engine::Log::SetConsoleEnabled(true);
    }
    engine::Node* Place(const char* prefab) { return engine::Prefabs::Instantiate(prefab, holder); }
    static engine::Image* ImageAt(const engine::Node* piece, const char* path) {
        return piece->Find(path)->GetComponent<engine::Image>();
    }
    // Steps of a sixtieth of a second. Tests count frames with it, to let deferred removal happen
    // or to step a fade.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(1.0f / 60.0f);
    }
    // Builds a stone whose stickers differ by index, so a swapped order shows: sticker i sits at
    // (i, 1) and is turned by 10 * i, which for Stone(3) gives turns of 0, 10 and 20. The four
    // sticker lists stay equal in length.
    static MainStoneStruct Stone(int stickers) {
        MainStoneStruct s;
        s.mainStoneTemplate = "prefabs/jewelry/stone.prefab.json";
        s.color = {0, 0.5f, 1, 1};
        for (int i = 0; i < stickers; ++i) {
            s.stickers.emplace_back("art/sticker.svg");
            s.stickerPositions.push_back({static_cast<float>(i), 1});
            s.stickerDeltaSizes.push_back({8, 8});
            s.stickerRotations.push_back(10.0f * static_cast<float>(i));
        }
        return s;
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Node* holder = nullptr;

private:
    std::filesystem::path previousRoot;
};

// Both calls fall in one frame, so stones of the first may hang in the slots until it ends. After
// it each slot must hold a single child, and the lack of stickers shows that the later record won,
// since the earlier one had three.
TEST_F(Piece, MainStonesReplaceThoseOfAnEarlierCallOnceTheFrameIsOver) {
    engine::Node* piece = Place("prefabs/jewelry/piece.prefab.json");
    auto* jewelry = piece->GetComponent<Jewelry>();
    ASSERT_NE(jewelry, nullptr);
    jewelry->SetMainStones(Stone(3));
    jewelry->SetMainStones(Stone(0));
    Frames(1);
    for (const auto& slot : piece->Find("JewBase/MainStones")->Children()) {
        SCOPED_TRACE(slot->Name());
        ASSERT_EQ(slot->ChildCount(), 1u);
        EXPECT_EQ(slot->Child(0)->Find("Mask/Stickers")->ChildCount(), 0u) << "the second stone has none";
        EXPECT_EQ(slot->Child(0)->Find("Color")->GetComponent<engine::Image>()->color,
                  (Color{0, 0.5f, 1, 1}));
    }
}

TEST_F(Piece, StickersFollowTheRecordInOrderScaledToTheSlot) {
    engine::Node* piece = Place("prefabs/jewelry/piece.prefab.json");
    piece->GetComponent<Jewelry>()->SetMainStones(Stone(3));
    const engine::Node* slots = piece->Find("JewBase/MainStones");
    for (std::size_t s = 0; s < 2; ++s) {
        // The factor is slot width over stone width: 40 / 40 = 1 and 80 / 40 = 2. Sticker 2 in the
        // wide slot is thus expected at (2, 1) * 2 = (4, 2) with scale 2, while its turn stays 20.
        const float m = s == 0 ? 1.0f : 2.0f;
        const engine::Node* stickers = slots->Child(s)->Child(0)->Find("Mask/Stickers");
        ASSERT_EQ(stickers->ChildCount(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(i));
            const engine::Node* sticker = stickers->Child(i);
            EXPECT_EQ(sticker->AnchoredPosition(), (engine::Vec2{static_cast<float>(i) * m, m}));
            EXPECT_EQ(sticker->LocalScale(), (engine::Vec2{m, m}));
            EXPECT_NEAR(sticker->WorldRotation(), 10.0 * static_cast<double>(i), 1e-3);
        }
    }
}

TEST_F(Piece, AnEmptyRecordBuildsNothing) {
    engine::Node* piece = Place("prefabs/jewelry/piece.prefab.json");
    piece->GetComponent<Jewelry>()->SetMainStones(MainStoneStruct{});
    for (const auto& slot : piece->Find("JewBase/MainStones")->Children()) {
        EXPECT_EQ(slot->ChildCount(), 0u);
        EXPECT_TRUE(slot->GetComponent<engine::Image>()->Enabled());
    }
}

TEST_F(Piece, AnEarringPairShowsSideStonesOnBothButWhitensOnlyTheFirst) {
    engine::Node* pair = Place("prefabs/jewelry/earrings.prefab.json");
    auto* earring = pair->GetComponent<JewelryEarring>();
    ASSERT_NE(earring, nullptr);
    // Both side stones start grey, so a reset to white on one and not on the other can be told
    // apart.
    const Color tinted{0.5f, 0.5f, 0.5f, 1};
    for (const char* path :
         {"JewBase/SideStones1/SideStones0", "SecondEarring/JewBase/SideStones1/SideStones0"})
        ImageAt(pair, path)->color = tinted;
    // Called through the base pointer, as code that knows only Jewelry would do; the new picture
    // still has to reach the second earring.
    static_cast<Jewelry*>(earring)->SetSideStones1("art/side2.svg");
    EXPECT_EQ(ImageAt(pair, "JewBase/SideStones1/SideStones0")->color, Color::White());
    EXPECT_EQ(ImageAt(pair, "SecondEarring/JewBase/SideStones1/SideStones0")->color, tinted);
    for (const char* path :
         {"JewBase/SideStones1/SideStones0", "SecondEarring/JewBase/SideStones1/SideStones0"})
        EXPECT_EQ(ImageAt(pair, path)->sprite.path, "art/side2.svg") << path;
    EXPECT_EQ(ImageAt(pair, "JewBase/SideStones2/SideStones0")->sprite.path, "art/side0.svg");

    static_cast<Jewelry*>(earring)->SetMainStones(Stone(1));
    EXPECT_EQ(pair->Find("SecondEarring/JewBase/MainStones/MainStone0")->ChildCount(), 1u);
}

TEST_F(Piece, TheBaseColourFadesInTwentyStepsToExactlyItsEnd) {
    engine::Node* pair = Place("prefabs/jewelry/earrings.prefab.json");
    engine::Image* first = ImageAt(pair, "JewBase");
    engine::Image* second = ImageAt(pair, "SecondEarring/JewBase");
    first->color = {0, 0, 0, 1};
    const Color end{0.3f, 0.6f, 0.9f, 1};
    pair->GetComponent<Jewelry>()->ChangeBaseColor(end);
    EXPECT_EQ(first->color, (Color{0, 0, 0, 1})) << "the first step comes after the first wait";
    Frames(1);
    // One step is 1 / 20 = 0.05 of the way, so red stands at 0.3 * 0.05 = 0.015 after the first
    // frame.
    EXPECT_EQ(first->color, engine::Lerp(Color{0, 0, 0, 1}, end, 0.05f));
    // These bring the count to nineteen of twenty steps, with red near 0.95 * 0.3 = 0.285; the
    // next frame has to land on the end colour exactly, with no rounding left over.
    Frames(18);
    EXPECT_FALSE(first->color == end);
    Frames(1);
    EXPECT_EQ(first->color, end);
    EXPECT_EQ(second->color, end);

    // The colour already shown still takes the whole fade and ends on it.
    pair->GetComponent<Jewelry>()->ChangeBaseColor(end);
    EXPECT_EQ(pair->GetComponent<Jewelry>()->RunningRoutineCount(), 2);
    Frames(20);
    EXPECT_EQ(pair->GetComponent<Jewelry>()->RunningRoutineCount(), 0);
    EXPECT_EQ(first->color, end);
}

// Each earring names the other as its second, so passing the stone on without a stop would recurse
// endlessly. One stone in each after a frame shows that the call reached both and ended.
TEST_F(Piece, EarringsNamingEachOtherDoNotHandTheStoneBackAndForth) {
    engine::Node* left = Place("prefabs/jewelry/earrings.prefab.json");
    engine::Node* right = Place("prefabs/jewelry/earrings.prefab.json");
    left->GetComponent<JewelryEarring>()->secondEarring = right;
    right->GetComponent<JewelryEarring>()->secondEarring = left;
    left->GetComponent<Jewelry>()->SetMainStones(Stone(0));
    Frames(1);
    for (engine::Node* piece : {left, right})
        EXPECT_EQ(piece->Find("JewBase/MainStones/MainStone0")->ChildCount(), 1u);
}

} // namespace
} // namespace game
