/*
 * Checks the princess and wardrobe catalogue: merging stored unlocks and the selected princess
 * into it, saving the unlocks, erasing the chosen items, and loading the JSON file with its fault
 * reports. Tests that touch the store work on a temporary one next to a fixture catalogue, and
 * reopen it to see what a restart would find. Two behaviours differ from the make-up catalogue: a
 * stored number without a final comma is not read, and the erase does not flush. The last test
 * loads the game's real catalogue when it is present.
 */
#include "game/princess/GirlsData.h"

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

GirlsData Fixture() {
    std::vector<std::string> faults;
    auto data = GirlsData::LoadFile(test::CatalogueFixtures(), "girls_ok.json", &faults);
    // The message is built only when the check fails, and front() needs the test for an empty list
    // in front of it.
    EXPECT_TRUE(data.has_value()) << (faults.empty() ? "" : faults.front());
    return data.value_or(GirlsData{});
}

// Each test gets its own store and its own loaded catalogue, so it may change both freely.
class GirlsDataPrefs : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    test::TempStore store;
    GirlsData data = Fixture();
};

TEST_F(GirlsDataPrefs, FirstRunKeepsTheAuthoredValues) {
    GirlsData loaded = data;
    loaded.LoadDataFromPrefs();
    // The catalogue itself names princess 1, and without a stored "SelectedGirl" that value must
    // stay.
    EXPECT_EQ(loaded.selectedGirlIndex, 1);
    EXPECT_EQ(Flags(loaded.dresses), Flags(data.dresses));
    EXPECT_EQ(Flags(loaded.shoes), Flags(data.shoes));
    EXPECT_EQ(Flags(loaded.bags), Flags(data.bags));
    EXPECT_EQ(Flags(loaded.socks), Flags(data.socks));
    EXPECT_EQ(Flags(loaded.hairs), Flags(data.hairs));
}

TEST_F(GirlsDataPrefs, SelectedGirlComesFromTheStore) {
    // The catalogue starts at 1, so reading 0 afterwards proves that the value came from the
    // store.
    store->SetInt("SelectedGirl", 0);
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.selectedGirlIndex, 0);
    ASSERT_NE(data.SelectedGirl(), nullptr);
    // The addresses are compared: SelectedGirl() points into characters itself and does not hand
    // out a copy, so the pointer is good only as long as that list stays in place.
    EXPECT_EQ(data.SelectedGirl(), &data.characters[0]);
}

// A stored index past the end must give a null pointer, which callers have to expect, and not the
// nearest princess or the authored one.
TEST_F(GirlsDataPrefs, SelectedGirlOutsideTheListIsNoneAndLogged) {
    engine::LogCapture log;
    store->SetInt("SelectedGirl", 7);
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.SelectedGirl(), nullptr);
    EXPECT_TRUE(log.Contains("selected princess 7 is outside characters (2 princesses)"));
}

TEST_F(GirlsDataPrefs, MergingOnlyEverSetsFlags) {
    // The fixture's dresses start as: 0 unlocked, 1..3 locked.
    struct Case {
        const char* text;
        std::vector<bool> dresses;
    };
    // The list is read the way CommaList's scanner does it. In "-1,1," the sign counts, so -1 lies
    // outside the list and is dropped while 1 is set; the make-up catalogue would read that first
    // entry as 1.
    const Case cases[] = {
        {"", {true, false, false, false}},    {"0,2,", {true, false, true, false}},
        {"0,2", {true, false, false, false}}, // no final comma: the 2 is never read
        {"3,", {true, false, false, true}},   // 0 stays unlocked although the list omits it
        {"1,9,", {true, true, false, false}}, // 9 lies outside the list
        {"x,2,", {true, false, true, false}}, {"-1,1,", {true, true, false, false}},
    };
    for (const Case& c : cases) {
        store->SetString("GirlDressesUnlocked", c.text);
        // A new copy per case, since flags set by one text would otherwise still be set for the
        // next.
        GirlsData loaded = data;
        loaded.LoadDataFromPrefs();
        EXPECT_EQ(Flags(loaded.dresses), c.dresses) << "\"" << c.text << "\"";
    }
}

TEST_F(GirlsDataPrefs, EachUnlockListMergesIntoItsOwnList) {
    store->SetString("GirlDressesUnlocked", "1,");
    store->SetString("GirlShoesUnlocked", "2,");
    store->SetString("GirlBagsUnlocked", "0,");
    store->SetString("GirlSocksUnlocked", "1,");
    store->SetString("GirlHairsUnlocked", "2,");
    data.LoadDataFromPrefs();
    EXPECT_EQ(Flags(data.dresses), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Flags(data.shoes), (std::vector<bool>{true, false, true}));
    // No bag is unlocked in the catalogue, so the single flag here comes from the stored "0,".
    EXPECT_EQ(Flags(data.bags), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Flags(data.socks), (std::vector<bool>{true, true}));
    EXPECT_EQ(Flags(data.hairs), (std::vector<bool>{true, false, true}));
}

TEST_F(GirlsDataPrefs, DamagedEntriesAreSkippedWithALineNamingTheKey) {
    engine::LogCapture log;
    store->SetString("GirlBagsUnlocked", "1,banana,12,");
    // A number is stored where a text belongs. The socks must keep their authored flags, with one
    // line in the log, and the damage must not keep the bags from being merged.
    store->SetInt("GirlSocksUnlocked", 3);
    data.LoadDataFromPrefs();
    // Only the 1 of "1,banana,12," is usable; the word and the position past three bags are each
    // skipped with a line of their own.
    EXPECT_EQ(Flags(data.bags), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Flags(data.socks), (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("GirlBagsUnlocked: skipped \"banana\", not a position"));
    EXPECT_TRUE(log.Contains("GirlBagsUnlocked: skipped position 12, outside bags (3 items)"));
    EXPECT_TRUE(log.Contains("GirlSocksUnlocked: stored value is not a comma list"));
}

TEST_F(GirlsDataPrefs, SavingWithNothingUnlockedStoresFiveEmptyStrings) {
    // These four lists hold the same type of item and fit in one loop. Shoes have a left and a
    // right picture, so their list is of another type and is cleared separately.
    for (auto* list : {&data.dresses, &data.hairs, &data.socks, &data.bags})
        for (auto& item : *list)
            item.unlocked = false;
    for (auto& pair : data.shoes)
        pair.unlocked = false;
    data.SaveUnlockedDataToPrefs();
    EXPECT_FALSE(store->HasPendingChanges());
    store.Reopen();
    for (const char* key : {"GirlDressesUnlocked", "GirlShoesUnlocked", "GirlBagsUnlocked",
                            "GirlSocksUnlocked", "GirlHairsUnlocked"}) {
        // The type is checked too: each key must exist as an empty string, which a lookup with a
        // default alone would not show for a missing key.
        EXPECT_EQ(store->TypeOf(key), engine::PreferenceStore::Type::String) << key;
        EXPECT_EQ(store->GetString(key, "missing"), "") << key;
    }
}

TEST_F(GirlsDataPrefs, SavingWritesEveryUnlockedItemAndFlushes) {
    data.bags[2].unlocked = true;
    data.shoes[1].unlocked = true;
    // Confirms that the key is absent at the start, so the text found after the reopen was written
    // by this save.
    EXPECT_FALSE(store->HasKey("GirlBagsUnlocked"));
    data.SaveUnlockedDataToPrefs();
    EXPECT_FALSE(store->HasPendingChanges());
    store.Reopen();
    EXPECT_EQ(store->GetString("GirlDressesUnlocked"), "0,");
    EXPECT_EQ(store->GetString("GirlShoesUnlocked"), "0,1,");
    // The bags start fully locked, so only the one unlocked here is listed; the other lists also
    // carry the authored position 0.
    EXPECT_EQ(store->GetString("GirlBagsUnlocked"), "2,");
    EXPECT_EQ(store->GetString("GirlSocksUnlocked"), "0,");
    EXPECT_EQ(store->GetString("GirlHairsUnlocked"), "0,");
}

TEST_F(GirlsDataPrefs, AnUnlockedBagSurvivesARestart) {
    // The unlock is made on a copy, which owns its own lists, so data can show at the end that it
    // was left alone.
    GirlsData copy = data;
    copy.bags[1].unlocked = true;
    copy.SaveUnlockedDataToPrefs();
    store.Reopen();
    // Loaded from the file again, so the flag for bag 1 can only arrive through the store.
    GirlsData fresh = Fixture();
    fresh.LoadDataFromPrefs();
    EXPECT_EQ(Flags(fresh.bags), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(data.bags[1].unlocked) << "the authored catalogue never changes";
}

TEST_F(GirlsDataPrefs, PickingAPrincessErasesChosenItemsButNotUnlocksAndDoesNotFlush) {
    const char* chosen[] = {"Hair", "Socks", "Shoes", "Bag", "Dress"};
    for (const char* key : chosen)
        store->SetInt(key, 0);
    store->SetInt("SelectedGirl", 1);
    // Saving the unlocks also flushes the choices and the selected princess set above. They must
    // be in the file for the last step, where they come back.
    data.SaveUnlockedDataToPrefs();
    // Nothing may be pending at this point, or the check after the erase could be met by an older
    // change.
    ASSERT_FALSE(store->HasPendingChanges());

    GirlsData::DeleteChosenDressUpItemsDataFromPrefs();
    for (const char* key : chosen)
        EXPECT_FALSE(store->HasKey(key)) << key;
    for (const char* key : {"GirlDressesUnlocked", "GirlShoesUnlocked", "GirlBagsUnlocked",
                            "GirlSocksUnlocked", "GirlHairsUnlocked"})
        EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_TRUE(store->HasKey("SelectedGirl"));
    // The princess selection erases the make-up choices after these, and that erase flushes both.
    EXPECT_TRUE(store->HasPendingChanges()) << "the erase leaves the flush to its caller";

    // Without a flush the erase is lost when the game stops.
    store.Reopen();
    // The erase existed only in memory, so the reopened store still has the five choices from the
    // earlier save.
    for (const char* key : chosen)
        EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(GirlsDataPrefs, SavingFlushesOnceAfterWritingAllFiveLists) {
    const std::vector<std::string> keys = {"GirlDressesUnlocked", "GirlShoesUnlocked", "GirlBagsUnlocked",
                                           "GirlSocksUnlocked", "GirlHairsUnlocked"};
    {
        // The recorder notes which of the keys are present at each flush. One entry that holds all
        // five, in this order, shows a single flush after the last write.
        test::FailingSaves saves(store.File(), keys);
        data.SaveUnlockedDataToPrefs();
        ASSERT_EQ(saves.Flushes().size(), 1u);
        EXPECT_EQ(saves.Flushes()[0], keys);
    }
    // The recorder is gone by now, so this save can succeed.
    EXPECT_TRUE(store->Save()) << "the failed flush kept every list for the next one";
}

class GirlsDataFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(GirlsDataFile, ReadsEveryField) {
    const GirlsData data = Fixture();
    EXPECT_EQ(data.selectedGirlIndex, 1);
    ASSERT_EQ(data.characters.size(), 2u);
    const Girl& first = data.characters[0];
    EXPECT_EQ(first.eye, "art/eye.svg");
    // The eyelash is optional, and reading its type below needs one to be there.
    ASSERT_TRUE(first.defaultEyeLash.has_value());
    EXPECT_EQ(first.defaultEyeLash->type, EyeLashType::Type2);
    EXPECT_EQ(first.defaultEyeLash->sprite, "art/lash.svg");
    EXPECT_EQ(first.defaultBlush, (Color{1, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(first.defaultEyeShadow, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(first.defaultShoes.leftShoe, "art/shoe_left.svg");
    EXPECT_EQ(first.defaultShoes.rightShoe, "art/shoe_right.svg");
    const Girl& second = data.characters[1];
    // The second princess leaves out her defaults: no eyelash, and empty pictures for dress and
    // shoes. That must load without a fault.
    EXPECT_FALSE(second.defaultEyeLash.has_value());
    EXPECT_TRUE(second.defaultDress.empty());
    EXPECT_TRUE(second.defaultShoes.leftShoe.empty());
    EXPECT_EQ(data.dresses.size(), 4u);
    EXPECT_EQ(data.hairs.size(), 3u);
    EXPECT_EQ(data.shoes.size(), 3u);
    EXPECT_EQ(data.socks.size(), 2u);
    EXPECT_EQ(data.bags.size(), 3u);
    EXPECT_EQ(data.dresses[0].sprite, "art/item.svg");
}

TEST_F(GirlsDataFile, ReportsEveryFaultWithFileAndEntry) {
    engine::LogCapture log;
    std::vector<std::string> faults;
    EXPECT_FALSE(GirlsData::LoadFile(test::CatalogueFixtures(), "girls_faults.json", &faults).has_value());
    // The twelve lines cover different kinds of fault. "dreses" gives two of them, as an unknown
    // field and as the missing "dresses". The blush fails on its third channel, 2, which lies
    // above 1, and with one princess in the file index 5 is out of range because only 0 would do.
    const char* expected[] = {
        "girls_faults.json: unknown field \"dreses\" (did you mean \"dresses\"?)",
        "girls_faults.json: dresses: missing field",
        "girls_faults.json: characters[0].defaultEyeLash.type: unknown eyelash type 5 (0 = Type1, 1 = Type2)",
        "girls_faults.json: characters[0].defaultBlush: colour [1,0.5,2,1] has a channel outside 0..1",
        "girls_faults.json: characters[0].defaultShoes.unlocked: missing field",
        "girls_faults.json: hairs[1].sprite: picture art/wardrobe/hair_01.svg not found",
        "girls_faults.json: shoes[0].unlocked: expected true or false, found text \"yes\"",
        "girls_faults.json: shoes: 1 entry, the game needs at least 2 (the contest's rival draw)",
        "girls_faults.json: socks[0].sprite: picture is empty; every item needs one",
        "girls_faults.json: bags[0]: unknown field \"colour\"",
        "girls_faults.json: bags[1].sprite: picture ../girls_ok.json must be a path inside the content "
        "folder",
        "girls_faults.json: selectedGirlIndex: 5 is outside characters (1 princesses)",
    };
    for (const char* line : expected) {
        EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << "missing: " << line;
        // The caller's list and the log must both carry the line, the log exactly once.
        EXPECT_EQ(log.Count(line), 1u) << "logged once: " << line;
    }
    // Rejects any fault beyond the expected ones, since those are all different and each was
    // looked up above.
    EXPECT_EQ(faults.size(), std::size(expected)) << ::testing::PrintToString(faults);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(GirlsDataContent, TheGamesCatalogueLoadsWithoutFaults) {
    // A checkout without the catalogue counts as skipped and not as failed, so the other tests
    // remain useful there.
    if (!std::filesystem::exists(test::RealContent() / GirlsData::kCatalogueFile))
        GTEST_SKIP() << "no " << GirlsData::kCatalogueFile << " in this checkout yet";
    std::vector<std::string> faults;
    const auto data = GirlsData::LoadFile(test::RealContent(), GirlsData::kCatalogueFile, &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
}

} // namespace
} // namespace game
