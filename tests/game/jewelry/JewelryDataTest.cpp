/*
 * Checks how the jewelry catalogue is read from JSON and how its unlock flags and the player's
 * chosen items travel through the preference store. Most tests load a small fixture catalogue,
 * change flags or stored text, call the load, save or erase method, and compare both the lists and
 * the store. Reopening the store drops what was never flushed, which is how they tell a saved
 * change from a pending one. The remaining tests cover the key names, the fault messages for a
 * damaged catalogue, and the game's real content when it is present.
 */
#include "game/jewelry/JewelryData.h"

#include "engine/core/Log.h"
#include "tests/game/princess/TempStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace game {
namespace {

using test::Flags;

// Returns a value, so it can't use a fatal ASSERT. A failed load marks the test as failed, prints
// the faults and hands back an empty catalogue.
JewelryData Fixture() {
    std::vector<std::string> faults;
    auto data = JewelryData::LoadFile(test::CatalogueFixtures(), "jewelry_ok.json", &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
    return data.value_or(JewelryData{});
}

// The order matters. The tests below pair these keys by index with their stored and expected
// texts, and SaveDataToPrefs is expected to flush the lists in this same order.
constexpr const char* kUnlockKeys[] = {
    "EarringsUnlocked",
    "TiarasUnlocked",
    "BraceletsUnlocked",
    "NecklacesUnlocked",
    "JewelrySideStonesUnlocked",
    "JewelryMainStonesUnlocked",
    "JewelryBaseColorsUnlocked",
    "JewelryMainStoneStickersUnlocked",
    "JewelryMainStoneColorsUnlocked",
    "JewelryMainStonePatternsUnlocked",
};
// Four keys for each of the four kinds: the piece, two side stones and the base colour. The
// earrings piece key is plural, but its other three keys end in the singular Earring.
constexpr const char* kChosenKeys[] = {
    "Necklace",
    "Bracelet",
    "Tiara",
    "Earrings",
    "SideStones1Necklace",
    "SideStones2Necklace",
    "BaseColorNecklace",
    "SideStones1Bracelet",
    "SideStones2Bracelet",
    "BaseColorBracelet",
    "SideStones1Tiara",
    "SideStones2Tiara",
    "BaseColorTiara",
    "SideStones1Earring",
    "SideStones2Earring",
    "BaseColorEarring",
};

// The store is declared before data, so it is in place before the catalogue is read and is
// destroyed after it. Each test gets a new pair.
class JewelryDataPrefs : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    test::TempStore store;
    JewelryData data = Fixture();
};

TEST_F(JewelryDataPrefs, EachUnlockListMergesIntoItsOwnListAndOnlySetsFlags) {
    // Each text is a list of positions, every one followed by a comma. Loading adds to the
    // catalogue's own flags: "2," for the bracelets gives true, false, true, because position 0
    // was unlocked already and isn't cleared by being left out.
    const char* texts[] = {"1,", "1,", "2,", "1,2,", "0,2,", "3,", "1,", "1,", "1,", "2,"};
    for (std::size_t i = 0; i < std::size(kUnlockKeys); ++i)
        store->SetString(kUnlockKeys[i], texts[i]);
    data.LoadDataFromPrefs();
    EXPECT_EQ(Flags(data.earringPieces), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Flags(data.tiaraPieces), (std::vector<bool>{true, true}));
    EXPECT_EQ(Flags(data.braceletPieces), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Flags(data.necklacePieces), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Flags(data.sideStones), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Flags(data.mainStoneShapes), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(Flags(data.baseColors), (std::vector<bool>{true, true}));
    EXPECT_EQ(Flags(data.mainStoneStickers), (std::vector<bool>{true, true}));
    EXPECT_EQ(Flags(data.mainStoneColors), (std::vector<bool>{true, true}));
    EXPECT_EQ(Flags(data.mainStonePatters), (std::vector<bool>{true, false, true}));
}

TEST_F(JewelryDataPrefs, EmptyListUnlocksNothingAndDamagedEntriesAreSkipped) {
    engine::LogCapture log;
    store->SetString("JewelrySideStonesUnlocked", "");
    // Position 2 is valid, 5 is past the three bracelets, and "0x1" must be rejected whole rather
    // than read as 0 or 1. Position 1 staying locked shows that, and the good entry still counts.
    store->SetString("BraceletsUnlocked", "2,5,0x1,");
    data.LoadDataFromPrefs();
    EXPECT_EQ(Flags(data.sideStones), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Flags(data.braceletPieces), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(log.Contains("BraceletsUnlocked: skipped position 5, outside braceletPieces (3 items)"));
    EXPECT_TRUE(log.Contains("BraceletsUnlocked: skipped \"0x1\", not a position"));
}

TEST_F(JewelryDataPrefs, SavingWritesTenListsAndLeavesNothingPending) {
    // Three cases differ from the catalogue's plain "0,": shape 3 joins position 0 to give "0,3,",
    // the side stones with nothing unlocked give an empty text, and pattern 2 gives "0,2,".
    data.mainStoneShapes[3].unlocked = true;
    for (auto& stone : data.sideStones)
        stone.unlocked = false;
    data.mainStonePatters[2].unlocked = true;
    data.SaveDataToPrefs();
    EXPECT_FALSE(store->HasPendingChanges());
    store.Reopen();
    const char* expected[] = {"0,", "0,", "0,", "0,", "", "0,3,", "0,", "0,", "0,", "0,2,"};
    for (std::size_t i = 0; i < std::size(kUnlockKeys); ++i) {
        EXPECT_EQ(store->TypeOf(kUnlockKeys[i]), engine::PreferenceStore::Type::String) << kUnlockKeys[i];
        // The default "missing" tells a key that was never written from the side stones' empty
        // list, which has to be stored as text too.
        EXPECT_EQ(store->GetString(kUnlockKeys[i], "missing"), expected[i]) << kUnlockKeys[i];
    }
}

TEST_F(JewelryDataPrefs, SavingFlushesAfterEachListInOrder) {
    const std::vector<std::string> keys(std::begin(kUnlockKeys), std::end(kUnlockKeys));
    {
        // Every flush is recorded with the keys present by then, so the lists grow by one: the
        // first holds EarringsUnlocked, the second adds TiarasUnlocked, and the tenth holds all
        // ten. A single flush at the end would record one list instead of ten.
        test::FailingSaves saves(store.File(), keys);
        data.SaveDataToPrefs();
        ASSERT_EQ(saves.Flushes().size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(saves.Flushes()[i], std::vector<std::string>(keys.begin(), keys.begin() + i + 1))
                << "flush " << i + 1;
    }
    // Runs after the recorder's scope has ended, so this save is expected to succeed again.
    EXPECT_TRUE(store->Save());
}

TEST_F(JewelryDataPrefs, ErasingNeverFlushes) {
    for (const char* key : kChosenKeys)
        store->SetInt(key, 2);
    // Saved beforehand, so the keys to erase are really in the store and no earlier change is
    // waiting when the recording starts.
    ASSERT_TRUE(store->Save());
    test::FailingSaves saves(store.File(), {});
    JewelryData::DeleteSelectedJewelryItemsFromPrefs();
    EXPECT_TRUE(saves.Flushes().empty());
}

TEST_F(JewelryDataPrefs, UnlockedShapeAndPatternSurviveARestart) {
    JewelryData workshop = data;
    workshop.LoadDataFromPrefs();
    workshop.mainStoneShapes[3].unlocked = true;
    workshop.mainStonePatters[1].unlocked = true;
    workshop.SaveDataToPrefs();
    store.Reopen();
    // Read anew from the catalogue instead of copied from workshop, so an unlocked flag beyond the
    // catalogue's own can only have come through the store. Pattern 2 staying locked shows that
    // just the changed position was carried over.
    JewelryData fresh = Fixture();
    fresh.LoadDataFromPrefs();
    EXPECT_TRUE(fresh.mainStoneShapes[3].unlocked);
    EXPECT_TRUE(fresh.mainStonePatters[1].unlocked);
    EXPECT_FALSE(fresh.mainStonePatters[2].unlocked);
}

TEST_F(JewelryDataPrefs, PickingAPrincessErasesSixteenKeysKeepsUnlocksAndDoesNotFlush) {
    for (const char* key : kChosenKeys)
        store->SetInt(key, 0);
    store->SetInt("TutorialShown", 1);
    // Besides writing the unlock lists, this flushes the chosen keys and TutorialShown set above.
    // Changes pending after the erase can then only be its own.
    data.SaveDataToPrefs();
    ASSERT_FALSE(store->HasPendingChanges());

    JewelryData::DeleteSelectedJewelryItemsFromPrefs();
    for (const char* key : kChosenKeys)
        EXPECT_FALSE(store->HasKey(key)) << key;
    for (const char* key : kUnlockKeys)
        EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt("TutorialShown"), 1);
    EXPECT_TRUE(store->HasPendingChanges()) << "the erase leaves the flush to its caller";

    // Reopening goes back to the last flushed state, so all sixteen keys return. A caller that
    // wants the erase to last has to save the store afterwards.
    store.Reopen();
    for (const char* key : kChosenKeys)
        EXPECT_TRUE(store->HasKey(key)) << key << " came back: never flushed";
}

TEST(JewelryDataKeys, EveryKindHasItsListAndKeys) {
    struct Case {
        JewelryType type;
        int value;
        const char* piece;
        const char* sideStones1;
        const char* sideStones2;
        const char* baseColor;
        const char* unlocked;
    };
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
    // An empty catalogue is enough, since the loop compares the addresses of the lists and not
    // their contents. The array follows the enum's values, 0 necklace, 1 tiara, 2 bracelet, 3
    // earrings, because c.value indexes it.
    JewelryData data;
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
    // One past the last kind: an unknown type gives a null list and an empty key, so callers of
    // Pieces must be ready for null.
    const auto unknown = static_cast<JewelryType>(4);
    EXPECT_EQ(data.Pieces(unknown), nullptr);
    EXPECT_TRUE(JewelryData::ChosenPieceKey(unknown).empty());
}

class JewelryDataFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(JewelryDataFile, ReadsEveryField) {
    const JewelryData data = Fixture();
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

TEST_F(JewelryDataFile, ReportsEveryFaultWithFileAndEntry) {
    engine::LogCapture log;
    std::vector<std::string> faults;
    // One bad entry is enough to refuse the whole file, but reading goes on past the first fault
    // so that all of them are reported in one run.
    EXPECT_FALSE(
        JewelryData::LoadFile(test::CatalogueFixtures(), "jewelry_faults.json", &faults).has_value());
    // A misspelt field counts twice: once as unknown, with the suggested name, and once as the
    // real field missing.
    const char* expected[] = {
        "jewelry_faults.json: unknown field \"mainStonePatterns\" (did you mean \"mainStonePatters\"?)",
        "jewelry_faults.json: mainStonePatters: missing field",
        "jewelry_faults.json: necklacePieces[0].piece: template prefabs/jewelry/necklace_0.prefab.json not "
        "found",
        "jewelry_faults.json: mainStoneShapes[1].stoneTemplate: template is empty; every item needs one",
        "jewelry_faults.json: sideStones[0]: expected an object, found text \"art/item.svg\"",
        "jewelry_faults.json: baseColors: 0 entries, the game needs at least 1 (the workshop's menus)",
        "jewelry_faults.json: mainStoneColors[0].mainStoneColor: expected a colour [r, g, b, a], found text "
        "\"#ff0080\"",
        "jewelry_faults.json: tiaraPieces: 2 entries, the game needs at least 3 (the contest's rival draw "
        "reads it "
        "at a position drawn over braceletPieces)",
    };
    for (const char* line : expected) {
        // Searched for rather than matched by index, so the order of the faults is left open. Each
        // must also reach the log exactly once.
        EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << "missing: " << line;
        EXPECT_EQ(log.Count(line), 1u) << "logged once: " << line;
    }
    // Catches faults beyond the expected ones, which the loop above would not notice.
    EXPECT_EQ(faults.size(), std::size(expected)) << ::testing::PrintToString(faults);
}

TEST(JewelryDataContent, TheGamesCatalogueLoadsWithoutFaults) {
    // Content that isn't there yet skips the test instead of failing it. The catalogue is looked
    // for first, then the prefab folder its templates point into.
    if (!std::filesystem::exists(test::RealContent() / JewelryData::kCatalogueFile))
        GTEST_SKIP() << "no " << JewelryData::kCatalogueFile << " in this checkout yet";
    // The piece and stone prefabs are built after the catalogue; until their folder exists every
    // template would be reported missing.
    if (!std::filesystem::exists(test::RealContent() / "prefabs/jewelry"))
        GTEST_SKIP() << "no prefabs/jewelry in this checkout yet, so the templates cannot be checked";
    std::vector<std::string> faults;
    const auto data = JewelryData::LoadFile(test::RealContent(), JewelryData::kCatalogueFile, &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
}

} // namespace
} // namespace game
