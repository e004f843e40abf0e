/*
 * Checks how MakeUpData merges stored unlock lists and the selected princess into a loaded
 * catalogue, writes and erases its keys in the preference store, and reports faults in a catalogue
 * file. The store tests share one temporary store and one fixture catalogue; they change either of
 * them, call load, save or erase, and compare flags or stored text. Where a flush matters, the
 * store is reopened first, because a reopened store holds just what reached its file. The content
 * tests at the end run on the game's real catalogues and are skipped where these are absent.
 */
#include "game/makeup/MakeUpData.h"

#include "engine/core/Log.h"
#include "game/princess/GirlsData.h"
#include "tests/game/princess/TempStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace game {
namespace {

using test::Flags;

// EXPECT does not stop the caller, so a failed load goes on with an empty MakeUpData instead of
// reading an optional that holds nothing.
MakeUpData Fixture() {
    std::vector<std::string> faults;
    auto data = MakeUpData::LoadFile(test::CatalogueFixtures(), "makeup_ok.json", &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
    return data.value_or(MakeUpData{});
}

// The flush test compares this list as a whole, order included, with what FailingSaves reports.
constexpr const char* kUnlockKeys[] = {"HairsUnlocked", "LipsUnlocked", "EyeShadowsUnlocked",
                                       "BlushesUnlocked", "EyeLashesUnlocked"};
constexpr const char* kChosenKeys[] = {"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick"};

// GoogleTest builds a new object for each test, so no test sees another's store or unlocks. The
// members are built before SetUp runs, so the console is not yet switched off while Fixture()
// loads.
class MakeUpDataPrefs : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    test::TempStore store;
    MakeUpData data = Fixture();
};

TEST_F(MakeUpDataPrefs, FirstRunKeepsTheAuthoredFlags) {
    // The load works on a copy, so that data still holds the authored flags to compare with.
    MakeUpData loaded = data;
    loaded.LoadDataFromPrefs();
    EXPECT_EQ(Flags(loaded.hairs), Flags(data.hairs));
    EXPECT_EQ(Flags(loaded.lips), Flags(data.lips));
    EXPECT_EQ(Flags(loaded.eyeShadowColors), Flags(data.eyeShadowColors));
    EXPECT_EQ(Flags(loaded.blushes), Flags(data.blushes));
    EXPECT_EQ(Flags(loaded.eyeLashes), Flags(data.eyeLashes));
    EXPECT_EQ(loaded.selectedGirlIndex, 0);
}

TEST_F(MakeUpDataPrefs, SelectedGirlIsCopied) {
    store->SetInt("SelectedGirl", 3);
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.selectedGirlIndex, 3);
}

// The stored list is added to the authored flags: "0,2," over {true, false, false} gives {true,
// false, true}. In "2,7," the 7 lies past the three lips and is dropped, and 99999999999 does not
// fit an int; in both texts the 2 still counts.
TEST_F(MakeUpDataPrefs, MergingOnlyEverSetsFlagsAndReadsEveryWord) {
    // The fixture's lips start as: 0 unlocked, 1 and 2 locked.
    struct Case {
        const char* text;
        std::vector<bool> lips;
    };
    const Case cases[] = {
        {"", {true, false, false}},
        {"0,2,", {true, false, true}},
        {"0,2", {true, false, true}}, // the word reader needs no final comma
        {"1,", {true, true, false}},  // 0 stays unlocked although the list omits it
        {"2,7,", {true, false, true}},
        {"1,a,", {true, true, false}},
        {"-1,", {true, true, false}}, // the sign is no word character: this reads 1
        {"99999999999,2,", {true, false, true}},
    };
    for (const Case& c : cases) {
        store->SetString("LipsUnlocked", c.text);
        // Each case needs its own copy. Loading never clears a flag, so a shared one would carry
        // unlocks from one case into the next.
        MakeUpData loaded = data;
        loaded.LoadDataFromPrefs();
        EXPECT_EQ(Flags(loaded.lips), c.lips) << "\"" << c.text << "\"";
    }
}

TEST_F(MakeUpDataPrefs, EachUnlockListMergesIntoItsOwnList) {
    store->SetString("HairsUnlocked", "2,");
    store->SetString("LipsUnlocked", "1,");
    store->SetString("EyeShadowsUnlocked", "2,");
    // With blush 0 unlocked by the catalogue, adding 1 and 2 sets all three flags.
    store->SetString("BlushesUnlocked", "1,2,");
    store->SetString("EyeLashesUnlocked", "1,");
    data.LoadDataFromPrefs();
    EXPECT_EQ(Flags(data.hairs), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Flags(data.lips), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Flags(data.eyeShadowColors), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Flags(data.blushes), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Flags(data.eyeLashes), (std::vector<bool>{true, true, false}));
}

TEST_F(MakeUpDataPrefs, PositionOutsideTheListIsSkippedWithALine) {
    engine::LogCapture log;
    // Position 1 is good, 3 is the first one past the three lashes, and x_1 stays one token
    // because the underscore is a word character; otherwise its 1 would be read as a position. A
    // bad entry does not stop the ones around it.
    store->SetString("EyeLashesUnlocked", "1,3,x_1,");
    data.LoadDataFromPrefs();
    EXPECT_EQ(Flags(data.eyeLashes), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(log.Contains("EyeLashesUnlocked: skipped position 3, outside eyeLashes (3 items)"));
    EXPECT_TRUE(log.Contains("EyeLashesUnlocked: skipped \"x_1\", not a position"));
}

TEST_F(MakeUpDataPrefs, SavingWritesEveryListAndFlushes) {
    data.blushes[2].unlocked = true;
    data.eyeLashes[1].unlocked = true;
    // With no hair unlocked the writer has nothing to list, which must still store an empty
    // string.
    for (auto& hair : data.hairs)
        hair.unlocked = false;
    data.SaveDataToPrefs();
    // Asked before the reopen, this shows that the save itself flushed.
    EXPECT_FALSE(store->HasPendingChanges());
    store.Reopen();
    // The default "missing" tells a stored empty string from a key that was never written.
    EXPECT_EQ(store->GetString("HairsUnlocked", "missing"), "");
    EXPECT_EQ(store->GetString("LipsUnlocked"), "0,");
    EXPECT_EQ(store->GetString("EyeShadowsUnlocked"), "0,");
    EXPECT_EQ(store->GetString("BlushesUnlocked"), "0,2,");
    EXPECT_EQ(store->GetString("EyeLashesUnlocked"), "0,1,");
}

TEST_F(MakeUpDataPrefs, AnAuthoredUnlockIsWrittenAtTheNextSaveAndUnlocksSurviveARestart) {
    // The stored list omits lip 0, which the catalogue unlocks. Loading merges both to {true,
    // false, true}, and the save then writes "0,2,", so the authored unlock is in the store from
    // then on.
    store->SetString("LipsUnlocked", "2,");
    MakeUpData salon = data;
    salon.LoadDataFromPrefs();
    salon.hairs[1].unlocked = true;
    salon.SaveDataToPrefs();
    store.Reopen();
    EXPECT_EQ(store->GetString("LipsUnlocked"), "0,2,");
    // A new fixture knows nothing of the salon copy, so hair 1 and lip 2 can only come from the
    // store.
    MakeUpData fresh = Fixture();
    fresh.LoadDataFromPrefs();
    EXPECT_EQ(Flags(fresh.hairs), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Flags(fresh.lips), (std::vector<bool>{true, false, true}));
}

TEST_F(MakeUpDataPrefs, PickingAPrincessErasesChosenMakeUpFlushedButKeepsUnlocks) {
    // Position 0 is a choice like any other, so the checks below ask whether the key exists and
    // not what it holds.
    for (const char* key : kChosenKeys)
        store->SetInt(key, 0);
    // This save also flushes the choices set above, so the file holds all ten keys before the
    // erase.
    data.SaveDataToPrefs();
    MakeUpData::DeleteChosenMakeUpFromPrefs();
    EXPECT_FALSE(store->HasPendingChanges());
    store.Reopen();
    for (const char* key : kChosenKeys)
        EXPECT_FALSE(store->HasKey(key)) << key;
    for (const char* key : kUnlockKeys)
        EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(MakeUpDataPrefs, TheEraseAlsoFlushesWhatItsCallerLeftPending) {
    // The princess selection relies on this: the jewelry and wardrobe erases before it do not flush.
    store->SetInt("Necklace", 1);
    // The necklace has to be in the file first. Without this save it would be missing after the
    // reopen even if nothing had flushed the delete.
    store->Save();
    store->DeleteKey("Necklace");
    MakeUpData::DeleteChosenMakeUpFromPrefs();
    store.Reopen();
    EXPECT_FALSE(store->HasKey("Necklace"));
}

TEST_F(MakeUpDataPrefs, SavingAndErasingEachFlushOnceAtTheEnd) {
    for (const char* key : kChosenKeys)
        store->SetInt(key, 1);
    // The choices are saved before any flush is made to fail, so they are present when the erase
    // below starts.
    ASSERT_TRUE(store->Save());
    const std::vector<std::string> unlockKeys(std::begin(kUnlockKeys), std::end(kUnlockKeys));
    const std::vector<std::string> chosenKeys(std::begin(kChosenKeys), std::end(kChosenKeys));
    {
        // Each entry of Flushes() lists the watched keys present at that flush. All five in the
        // first entry means the flush came after the last write; a flush after each write would
        // give five entries.
        test::FailingSaves saves(store.File(), unlockKeys);
        data.SaveDataToPrefs();
        ASSERT_EQ(saves.Flushes().size(), 1u);
        EXPECT_EQ(saves.Flushes()[0], unlockKeys);
    }
    {
        // The same recorder on the choices: an empty entry means that no chosen key was left when
        // the flush came. The block above has ended, so the two recorders never overlap on the
        // file.
        test::FailingSaves saves(store.File(), chosenKeys);
        MakeUpData::DeleteChosenMakeUpFromPrefs();
        ASSERT_EQ(saves.Flushes().size(), 1u);
        EXPECT_TRUE(saves.Flushes()[0].empty()) << "all five erased before the flush";
    }
}

// Needs no store, since these tests only read catalogue files.
class MakeUpDataFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(MakeUpDataFile, ReadsEveryField) {
    const MakeUpData data = Fixture();
    // The sizes are asserted because the lines below index into the lists; a short list ends the
    // test here.
    ASSERT_EQ(data.lips.size(), 3u);
    EXPECT_EQ(data.lips[0].itemScrollSprite, "art/icon.svg");
    EXPECT_EQ(data.lips[0].sprite, "art/item.svg");
    ASSERT_EQ(data.eyeLashes.size(), 3u);
    EXPECT_EQ(data.eyeLashes[0].type, EyeLashType::Type1);
    EXPECT_EQ(data.eyeLashes[1].type, EyeLashType::Type2);
    ASSERT_EQ(data.eyeShadowColors.size(), 3u);
    EXPECT_EQ(data.eyeShadowColors[1].color, (Color{0.1f, 0.6f, 0.3f, 0.7f}));
    // An eye shadow without a picture still loads; its colour is what it brings.
    EXPECT_TRUE(data.eyeShadowColors[1].sprite.empty());
    EXPECT_EQ(data.hairs.size(), 3u);
    ASSERT_EQ(data.blushes.size(), 3u);
    EXPECT_EQ(data.blushes[2].color, (Color{0.9f, 0.3f, 0.5f, 0.5f}));
    // An empty list of princesses is no fault in this catalogue.
    EXPECT_TRUE(data.characters.empty());
}

TEST_F(MakeUpDataFile, ReportsEveryFaultWithFileAndEntry) {
    engine::LogCapture log;
    std::vector<std::string> faults;
    EXPECT_FALSE(MakeUpData::LoadFile(test::CatalogueFixtures(), "makeup_faults.json", &faults).has_value());
    // One load collects faults from all over the file instead of stopping at the first. The
    // misspelt "colour" costs two lines, one for the unknown field and one for the missing
    // "color".
    const char* expected[] = {
        "makeup_faults.json: selectedGirlIndex: expected a whole number, found 1.5",
        "makeup_faults.json: lips[0].itemScrollSprite: picture art/lips/lip_0.svg not found",
        "makeup_faults.json: eyeLashes[0].type: expected a whole number, found text \"1\"",
        "makeup_faults.json: eyeShadowColors[0]: unknown field \"colour\" (did you mean \"color\"?)",
        "makeup_faults.json: eyeShadowColors[0].color: missing field",
        "makeup_faults.json: hairs: 1 entry, the game needs at least 2 (the contest's rival draw)",
        "makeup_faults.json: blushes[1].color: expected a colour [r, g, b, a], found a list",
    };
    for (const char* line : expected) {
        EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << "missing: " << line;
        EXPECT_EQ(log.Count(line), 1u) << "logged once: " << line;
    }
    // The expected lines all differ, so finding each of them and matching the count leaves no room
    // for an extra fault. Their order is free.
    EXPECT_EQ(faults.size(), std::size(expected)) << ::testing::PrintToString(faults);
}

TEST(MakeUpDataContent, TheGamesCatalogueLoadsWithoutFaults) {
    if (!std::filesystem::exists(test::RealContent() / MakeUpData::kCatalogueFile))
        GTEST_SKIP() << "no " << MakeUpData::kCatalogueFile << " in this checkout yet";
    std::vector<std::string> faults;
    const auto data = MakeUpData::LoadFile(test::RealContent(), MakeUpData::kCatalogueFile, &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
}

TEST(MakeUpDataContent, WardrobeAndSalonAgreeOnHairsAndPrincesses) {
    // The dress-up room's clothes pass reads GirlsData.hairs at the salon's "Hair" position, so both
    // lists must hold the same styles at the same positions.
    if (!std::filesystem::exists(test::RealContent() / MakeUpData::kCatalogueFile) ||
        !std::filesystem::exists(test::RealContent() / GirlsData::kCatalogueFile))
        GTEST_SKIP() << "the catalogues are not in this checkout yet";
    const auto makeUp = MakeUpData::LoadFile(test::RealContent());
    const auto girls = GirlsData::LoadFile(test::RealContent());
    // Both optionals are read below, so the test stops here if either catalogue failed to load.
    ASSERT_TRUE(makeUp && girls);
    // Equal lengths are asserted first, because the loop runs over the salon's hairs and uses the
    // same index in the wardrobe's.
    ASSERT_EQ(girls->hairs.size(), makeUp->hairs.size());
    for (std::size_t i = 0; i < makeUp->hairs.size(); ++i)
        EXPECT_EQ(girls->hairs[i].sprite, makeUp->hairs[i].sprite) << "hairs[" << i << "]";
    ASSERT_EQ(girls->characters.size(), makeUp->characters.size());
    // The eye picture serves as the mark of a princess: the same picture at the same position
    // means both catalogues list her there.
    for (std::size_t i = 0; i < girls->characters.size(); ++i)
        EXPECT_EQ(girls->characters[i].eye, makeUp->characters[i].eye) << "characters[" << i << "]";
}

} // namespace
} // namespace game
