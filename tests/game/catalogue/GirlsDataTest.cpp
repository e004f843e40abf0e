// What the princess catalogue has on top of the saved lists every catalogue shares
// (tests/game/catalogue): the selected princess, and the fields of its records.

#include "game/catalogue/GirlsData.h"

#include "engine/core/Log.h"
#include "tests/game/catalogue/TempStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// A failed load is reported with its first fault, and the caller then gets an empty catalogue.
// ASSERT cannot be used here because it returns without a value, so tests that index into the
// lists check the sizes first.
GirlsData Fixture() {
    std::vector<std::string> faults;
    auto data = GirlsData::LoadFile(test::CatalogueFixtures(), "girls_ok.json", &faults);
    EXPECT_TRUE(data.has_value()) << (faults.empty() ? "" : faults.front());
    return data.value_or(GirlsData{});
}

// The members are built before SetUp runs, so the store is installed and the catalogue loaded
// while console logging is still on. Each test gets a new object and with it an empty store.
class GirlsDataPrefs : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    test::TempStore store;
    GirlsData data = Fixture();
};

TEST_F(GirlsDataPrefs, SelectedGirlIsTheAuthoredOneUntilTheStoreHasOne) {
    // The first load works on a copy, so data still holds the authored index when the store gets
    // its value. The authored index is 1 and the stored one 0, so the second result can only come
    // from the store.
    GirlsData firstRun = data;
    firstRun.LoadDataFromPrefs();
    EXPECT_EQ(firstRun.selectedGirlIndex, 1);

    store->SetInt("SelectedGirl", 0);
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.selectedGirlIndex, 0);
    ASSERT_NE(data.SelectedGirl(), nullptr);
    // The pointer leads to the record inside the catalogue, not to a copy, so it is good only as
    // long as the characters list is left alone.
    EXPECT_EQ(data.SelectedGirl(), &data.characters[0]);
}

TEST_F(GirlsDataPrefs, SelectedGirlOutsideTheListIsNoneAndLogged) {
    engine::LogCapture log;
    // The fixture has two princesses, so 7 lies past the end. Loading accepts the value without
    // failing, and callers of SelectedGirl() must be ready for null.
    store->SetInt("SelectedGirl", 7);
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.SelectedGirl(), nullptr);
    EXPECT_TRUE(log.Contains("selected princess 7 is outside characters (2 princesses)"));
}

TEST(GirlsDataFile, ReadsEveryField) {
    const GirlsData data = Fixture();
    EXPECT_EQ(data.selectedGirlIndex, 1);
    ASSERT_EQ(data.characters.size(), 2u);
    const Girl& first = data.characters[0];
    EXPECT_EQ(first.eye, "art/eye.svg");
    ASSERT_TRUE(first.defaultEyeLash.has_value());
    EXPECT_EQ(first.defaultEyeLash->type, EyeLashType::Type2);
    EXPECT_EQ(first.defaultEyeLash->sprite, "art/lash.svg");
    // The parentheses around the colour keep the commas in its braces from being taken as separate
    // macro arguments.
    EXPECT_EQ(first.defaultBlush, (Color{1, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(first.defaultEyeShadow, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(first.defaultShoes.leftShoe, "art/shoe_left.svg");
    EXPECT_EQ(first.defaultShoes.rightShoe, "art/shoe_right.svg");
    EXPECT_EQ(first.skin.head, "art/icon.svg");
    EXPECT_EQ(first.skin.neck, "art/item.svg");
    EXPECT_EQ(first.skin.body, "art/item.svg");
    EXPECT_EQ(first.skin.legs, "art/icon.svg");
    const Girl& second = data.characters[1];
    // A princess without a lash, dress, shoes or skin is accepted: the lash has no value, and the
    // picture names are empty strings.
    EXPECT_FALSE(second.defaultEyeLash.has_value());
    EXPECT_TRUE(second.defaultDress.empty());
    EXPECT_TRUE(second.defaultShoes.leftShoe.empty());
    EXPECT_TRUE(second.skin.head.empty());
    EXPECT_EQ(data.dresses.size(), 4u);
    EXPECT_EQ(data.hairs.size(), 3u);
    EXPECT_EQ(data.shoes.size(), 3u);
    EXPECT_EQ(data.socks.size(), 2u);
    EXPECT_EQ(data.bags.size(), 3u);
    EXPECT_EQ(data.dresses[0].sprite, "art/item.svg");
}

} // namespace
} // namespace game
