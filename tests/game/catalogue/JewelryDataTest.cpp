// What the jewelry catalogue has on top of the saved lists every catalogue shares
// (tests/game/catalogue): the keys of each kind of piece, and the fields of its records.

#include "game/catalogue/JewelryData.h"

#include "tests/game/catalogue/TempStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// A load that fails prints all its faults and hands back an empty catalogue, so the size checks in
// the test below must stop it before it indexes into a list.
JewelryData Fixture() {
    std::vector<std::string> faults;
    auto data = JewelryData::LoadFile(test::CatalogueFixtures(), "jewelry_ok.json", &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
    return data.value_or(JewelryData{});
}

TEST(JewelryDataKeys, EveryKindHasItsListAndKeys) {
    struct Case {
        JewelryType type;
        // The number behind the enumerator, checked on its own because it also serves as the index
        // into the table of lists below.
        int value;
        const char* piece;
        const char* sideStones1;
        const char* sideStones2;
        const char* baseColor;
        const char* unlocked;
    };
    // The keys are written out because they follow no single pattern: the earrings are stored
    // under "Earrings", but their stones and base colour under keys ending in "Earring", and the
    // unlock keys use the plural for every kind. A key built from one name per kind would miss
    // saved data.
    const Case cases[] = {
        {JewelryType::Necklace, 0, "Necklace", "SideStones1Necklace", "SideStones2Necklace",
         "BaseColorNecklace", "NecklacesUnlocked"},
        {JewelryType::Tiara, 1, "Tiara", "SideStones1Tiara", "SideStones2Tiara", "BaseColorTiara",
         "TiarasUnlocked"},
        {JewelryType::Bracelet, 2, "Bracelet", "SideStones1Bracelet", "SideStones2Bracelet",
         "BaseColorBracelet", "BraceletsUnlocked"},
        {JewelryType::Earrings, 3, "Earrings", "SideStones1Earring", "SideStones2Earring", "BaseColorEarring",
         "EarringsUnlocked"},
    };
    JewelryData data;
    // The order follows the enumerator values, not the order of the members. The lists of this
    // default catalogue are all empty and would compare equal by content, so the test compares
    // addresses to catch a kind that leads to another kind's list.
    const std::vector<JewelryPieceData>* lists[] = {&data.necklacePieces, &data.tiaraPieces,
                                                    &data.braceletPieces, &data.earringPieces};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(JewelryData::ChosenPieceKey(c.type), c.piece);
        EXPECT_EQ(JewelryData::SideStones1Key(c.type), c.sideStones1);
        EXPECT_EQ(JewelryData::SideStones2Key(c.type), c.sideStones2);
        EXPECT_EQ(JewelryData::BaseColorKey(c.type), c.baseColor);
        EXPECT_EQ(JewelryData::PiecesUnlockedKey(c.type), c.unlocked);
        EXPECT_EQ(data.Pieces(c.type), lists[c.value]);
    }
    // One past the last kind. A value outside the enumeration must give a null list and an empty
    // key, not those of some neighbouring kind.
    const auto unknown = static_cast<JewelryType>(4);
    EXPECT_EQ(data.Pieces(unknown), nullptr);
    EXPECT_TRUE(JewelryData::ChosenPieceKey(unknown).empty());
}

TEST(JewelryDataFile, ReadsEveryField) {
    const JewelryData data = Fixture();
    // The size checks that use ASSERT stand before the indexing they protect, since a short list
    // would otherwise be read past its end.
    ASSERT_EQ(data.necklacePieces.size(), 3u);
    EXPECT_EQ(data.necklacePieces[0].shape, "art/icon.svg");
    EXPECT_EQ(data.necklacePieces[0].piece, "prefabs/jewelry/piece.prefab.json");
    ASSERT_EQ(data.mainStoneShapes.size(), 4u);
    EXPECT_EQ(data.mainStoneShapes[1].stoneTemplate, "prefabs/jewelry/stone.prefab.json");
    ASSERT_EQ(data.mainStonePatters.size(), 3u);
    EXPECT_TRUE(data.mainStonePatters[0].stonePattern.empty()) << "an empty pattern is the plain stone";
    EXPECT_EQ(data.baseColors[0].baseColor, (Color{1, 0.84f, 0, 1}));
    EXPECT_EQ(data.mainStoneColors[1].mainStoneColor, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(data.sideStones.size(), 4u);
    EXPECT_EQ(data.mainStoneStickers[1].mainStoneSticker, "art/item.svg");
}

} // namespace
} // namespace game
