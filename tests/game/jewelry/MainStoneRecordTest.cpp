// The designed main stone and the finished stone of each kind through the events of a run, and the
// finished stones kept in the store across a restart (tests/fixtures/jewelry).

#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MainStoneStruct.h"
#include "tests/game/jewelry/WorkshopWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using test::Workshop;

// kStone is the shape the workshop starts a design with, and kWide is the one that choice 1 of the
// shapes menu gives.
constexpr const char* kStone = "prefabs/jewelry/stone.prefab.json";
constexpr const char* kWide = "prefabs/jewelry/stone_wide.prefab.json";

// Uses expectations rather than assertions, so one differing field does not hide the others.
// Numbers are compared exactly, with no tolerance for a trip through the store.
void ExpectSame(const MainStoneStruct& a, const MainStoneStruct& b) {
    EXPECT_EQ(a.mainStoneTemplate, b.mainStoneTemplate);
    EXPECT_EQ(a.pattern, b.pattern);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.stickers, b.stickers);
    EXPECT_EQ(a.stickerPositions, b.stickerPositions);
    EXPECT_EQ(a.stickerDeltaSizes, b.stickerDeltaSizes);
    EXPECT_EQ(a.stickerRotations, b.stickerRotations);
}

// Design() is the stone in the making, while GlobalVariables holds a finished record for each
// kind; the tests watch when the first is copied into the second.
class StoneRecords : public Workshop {
public:
    /// The workshop for necklaces with its piece mended, the design as the menus leave it.
    void Designed() {
        Mend(JewelryType::Necklace);
        FinishRepair();
        // Each menu is opened before its tap, since all the taps go to the same row. Sticker taps
        // add up instead of replacing: choices 0 and 3 leave two stickers.
        m->OpenMainStoneDecorationMenu();
        m->OpenMainStoneShapesSelectMenu();
        TapChoice(kStoneRow, 1);
        m->OpenMainStoneColorsSelectMenu();
        TapChoice(kStoneRow, 1);
        m->OpenMainStonePatternsSelectMenu();
        TapChoice(kStoneRow, 1);
        m->OpenMainStoneStickersSelectMenu();
        TapChoice(kStoneRow, 0);
        TapChoice(kStoneRow, 3);
        w.Run(0.5);
    }
};

// One run of the game told as a table: each event works on the state the ones before it left, so
// the order of the entries matters. After each event its check gets the design and the necklace
// record as they then stand.
TEST_F(StoneRecords, EachEventOfARunChangesTheDesignOrTheKindsRecordAsItShould) {
    struct Event {
        const char* name;
        std::function<void(StoneRecords&)> happen;
        std::function<void(const MainStoneStruct& design, const MainStoneStruct& necklace)> check;
    };
    // Filled by the second event and read by later checks through a captured reference, so it
    // stands outside the table.
    MainStoneStruct finished;
    const Event events[] = {
        {"the game starts",
         [](StoneRecords& t) {
             // Both records are dirtied first; finding them empty afterwards shows that starting
             // the game clears them.
             GlobalVariables::DecoratedMainStoneData.stickers.assign(1, "art/sticker.svg");
             GlobalVariables::necklaceMainStoneData.mainStoneTemplate = kStone;
             t.w.Load("Boot");
             t.w.Frame();
         },
         [](const MainStoneStruct& design, const MainStoneStruct& necklace) {
             EXPECT_EQ(design.color, Color::Clear());
             EXPECT_FALSE(design.HasStone());
             EXPECT_TRUE(design.stickers.empty());
             EXPECT_FALSE(necklace.HasStone());
         }},
        {"a necklace stone is designed and finished",
         [&finished](StoneRecords& t) {
             t.Designed();
             t.m->MainStoneDecorationFinished();
             finished = StoneRecords::Design();
         },
         [](const MainStoneStruct& design, const MainStoneStruct& necklace) {
             ASSERT_EQ(design.stickers.size(), 2u);
             EXPECT_EQ(design.mainStoneTemplate, kWide);
             ExpectSame(necklace, design);
         }},
        {"a third sticker goes on the stone in the menu", [](StoneRecords& t) { t.TapChoice(kStoneRow, 4); },
         [&finished](const MainStoneStruct& design, const MainStoneStruct& necklace) {
             // The design grows from two stickers to three while the necklace record keeps two, so
             // the finished stone is a copy and not a view of the design.
             EXPECT_EQ(design.stickers.size(), 3u);
             ExpectSame(necklace, finished);
         }},
        {"a princess is picked", [](StoneRecords&) { JewelryData::DeleteSelectedJewelryItemsFromPrefs(); },
         [&finished](const MainStoneStruct& design, const MainStoneStruct& necklace) {
             EXPECT_EQ(design.stickers.size(), 3u);
             ExpectSame(necklace, finished);
         }},
        {"the workshop is entered again",
         [](StoneRecords& t) {
             t.w.Load("JewelryWorkshop");
             t.w.Frame();
             // Loading builds the scene anew, so the manager found in the old one must not be used
             // any more.
             t.m = engine::FindFirst<JewelryMakerManager>();
         },
         [&finished](const MainStoneStruct& design, const MainStoneStruct& necklace) {
             EXPECT_EQ(design.mainStoneTemplate, kStone) << "the first shape";
             EXPECT_EQ(design.color, Color::White());
             EXPECT_TRUE(design.pattern.empty());
             EXPECT_TRUE(design.stickers.empty());
             ExpectSame(necklace, finished);
         }},
        {"another necklace is mended",
         [](StoneRecords& t) {
             t.ChoosePiece(0);
             t.FinishRepair();
         },
         [](const MainStoneStruct&, const MainStoneStruct& necklace) {
             // Mending takes the colour, pattern and stickers off the finished stone but not its
             // shape, so kWide from the earlier design is still expected.
             EXPECT_EQ(necklace.mainStoneTemplate, kWide) << "the shape stays";
             EXPECT_EQ(necklace.color, Color::White());
             EXPECT_TRUE(necklace.pattern.empty());
             EXPECT_TRUE(necklace.stickers.empty());
         }},
        {"the game restarts",
         [](StoneRecords& t) {
             t.w.Restart();
             t.SetUp();
             t.w.Boot("JewelryWorkshop");
         },
         [](const MainStoneStruct&, const MainStoneStruct& necklace) {
             EXPECT_EQ(necklace.mainStoneTemplate, kWide) << "the cleared record is what was kept";
             EXPECT_EQ(necklace.color, Color::White());
             EXPECT_TRUE(necklace.stickers.empty());
         }},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.name);
        e.happen(*this);
        e.check(Design(), GlobalVariables::necklaceMainStoneData);
        EXPECT_FALSE(GlobalVariables::tiaraMainStoneData.HasStone()) << "other kinds are untouched";
    }
}

TEST_F(StoneRecords, AFinishedStoneComesBackAfterARestartWithEverySticker) {
    Designed();
    // Edited before finishing, because finishing is what copies the design to the necklace record
    // and the store. The values are exact binary fractions and sit on different stickers, so a
    // mixed-up index would show.
    Design().stickerRotations[1] = 33.25f;
    Design().stickerPositions[0] = {-7.5f, 3.125f};
    m->MainStoneDecorationFinished();
    // Held by value, since the restart and boot refill the global it is compared with.
    const MainStoneStruct finished = GlobalVariables::necklaceMainStoneData;
    ASSERT_TRUE(engine::Prefs().HasKey("MainStoneNecklace"));
    EXPECT_FALSE(engine::Prefs().HasKey("MainStoneTiara"));
    w.Restart();
    SetUp();
    w.Boot("JewelryWorkshop");
    ExpectSame(GlobalVariables::necklaceMainStoneData, finished);
    EXPECT_FALSE(GlobalVariables::tiaraMainStoneData.HasStone());
    EXPECT_TRUE(Design().stickers.empty()) << "a design in the making is not kept";
}

// A stored stone names its shape, pattern and sticker pictures by index into lists. Without a
// usable shape or colour the whole stone is dropped, while a bad pattern or sticker costs only
// itself. With three shapes the valid indices are 0 to 2, so 3 is just outside.
TEST_F(StoneRecords, AStoredStoneThatCannotBeReadIsLeftOutWithAWarning) {
    const std::string sticker0 = R"({"sticker":0,"position":[1,2],"size":[10,10],"rotation":45})";
    struct Case {
        const char* name;
        std::string text;
        bool stone;           ///< a stone comes back
        std::size_t stickers; ///< with this many stickers
        bool pattern;         ///< and a pattern
        const char* warning;  ///< the line that says what was left out ("" for none)
    };
    // In the case with picture 6 the bad sticker comes first and a good one follows: the bad one
    // is skipped, the good one stays, and the count is 1. The sticker number in the warning is the
    // place in the stored list, here 0.
    const Case cases[] = {
        {"whole", R"({"shape":1,"color":[1,0,0,1],"pattern":1,"stickers":[)" + sticker0 + "]}", true, 1, true,
         ""},
        {"not JSON", "shape=1;", false, 0, false, "cannot be read; the stone is left out"},
        {"no shape", R"({"color":[1,0,0,1]})", false, 0, false, "has no shape"},
        {"shape outside", R"({"shape":3,"color":[1,0,0,1]})", false, 0, false,
         "shape 3 is outside mainStoneShapes (3 entries)"},
        {"colour short", R"({"shape":0,"color":[1,0,0]})", false, 0, false, "has no colour of four numbers"},
        {"pattern outside", R"({"shape":0,"color":[1,0,0,1],"pattern":7})", true, 0, false,
         "pattern 7 is outside mainStonePatters (3 entries)"},
        {"sticker outside",
         R"({"shape":0,"color":[1,0,0,1],"stickers":[{"sticker":6,"position":[0,0],"size":[1,1],"rotation":0},)" +
             sticker0 + "]}",
         true, 1, false, "sticker 0 shows picture 6, outside mainStoneStickers (6 entries)"},
        {"sticker without size",
         R"({"shape":0,"color":[1,0,0,1],"stickers":[{"sticker":1,"position":[0,0],"rotation":0}]})", true, 0,
         false, "sticker 0 cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the boot that reads it. The earring's empty object fails in each round,
        // whatever becomes of the tiara's text.
        engine::Prefs().SetString("MainStoneTiara", c.text);
        engine::Prefs().SetString("MainStoneEarring", "{}");
        engine::LogCapture log;
        w.Boot("JewelryWorkshop");
        const MainStoneStruct& tiara = GlobalVariables::tiaraMainStoneData;
        EXPECT_EQ(tiara.HasStone(), c.stone);
        EXPECT_EQ(tiara.stickers.size(), c.stickers);
        // The lists run in parallel, so a dropped sticker has to vanish from each of them, or
        // later ones would take a neighbour's values.
        EXPECT_EQ(tiara.stickerPositions.size(), c.stickers);
        EXPECT_EQ(tiara.stickerRotations.size(), c.stickers);
        EXPECT_EQ(!tiara.pattern.empty(), c.pattern);
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(std::string("the stored main stone \"MainStoneTiara\": ") + c.warning));
        } else {
            EXPECT_FALSE(log.Contains("\"MainStoneTiara\""));
        }
        EXPECT_TRUE(log.Contains("the stored main stone \"MainStoneEarring\": has no shape"));
        EXPECT_FALSE(GlobalVariables::earringMainStoneData.HasStone());
        EXPECT_EQ(engine::Prefs().GetString("MainStoneTiara"), c.text) << "what is stored stays as it was";
    }
    // A number under the key is a different failure from unreadable text and has its own message.
    engine::Prefs().SetInt("MainStoneTiara", 4);
    engine::LogCapture log;
    w.Boot("JewelryWorkshop");
    EXPECT_TRUE(log.Contains("the stored main stone \"MainStoneTiara\" is not a text"));
}

// Mending alone must not create a key for a kind without a stone. Storing a record that has one
// writes the key, and storing an empty record takes it away again, so no stale stone returns at
// the next boot.
TEST_F(StoneRecords, AKindThatNeverHadAStoneKeepsNothingInTheStore) {
    Mend(JewelryType::Bracelet);
    FinishRepair();
    EXPECT_FALSE(engine::Prefs().HasKey("MainStoneBracelet"));
    GlobalVariables::braceletMainStoneData.mainStoneTemplate = kStone;
    GlobalVariables::StoreMainStone(JewelryType::Bracelet, m->jewelryData);
    EXPECT_TRUE(engine::Prefs().HasKey("MainStoneBracelet"));
    GlobalVariables::braceletMainStoneData = MainStoneStruct{};
    GlobalVariables::StoreMainStone(JewelryType::Bracelet, m->jewelryData);
    EXPECT_FALSE(engine::Prefs().HasKey("MainStoneBracelet"));
}

} // namespace
} // namespace game
