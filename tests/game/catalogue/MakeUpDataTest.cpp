// What the make-up catalogue has on top of the saved lists every catalogue shares
// (tests/game/catalogue): its copy of the selected princess, and the fields of its records.

#include "game/catalogue/MakeUpData.h"

#include "engine/core/Log.h"
#include "tests/game/catalogue/TempStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// As with the other catalogues, a failed load is reported here and the caller goes on with an
// empty catalogue.
MakeUpData Fixture() {
    std::vector<std::string> faults;
    auto data = MakeUpData::LoadFile(test::CatalogueFixtures(), "makeup_ok.json", &faults);
    EXPECT_TRUE(data.has_value()) << ::testing::PrintToString(faults);
    return data.value_or(MakeUpData{});
}

// With nothing stored, loading leaves the authored 0 in place; after 3 is stored, a second load
// into the same object takes it over. The fixture has no characters at all, so the index is copied
// without being held against that list. The console is switched back on by the last line, which an
// ASSERT in between could skip.
TEST(MakeUpDataPrefs, SelectedGirlIsCopiedWhenStored) {
    engine::Log::SetConsoleEnabled(false);
    test::TempStore store;
    MakeUpData data = Fixture();
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.selectedGirlIndex, 0);
    store->SetInt("SelectedGirl", 3);
    data.LoadDataFromPrefs();
    EXPECT_EQ(data.selectedGirlIndex, 3);
    engine::Log::SetConsoleEnabled(true);
}

TEST(MakeUpDataFile, ReadsEveryField) {
    const MakeUpData data = Fixture();
    ASSERT_EQ(data.lips.size(), 3u);
    EXPECT_EQ(data.lips[0].itemScrollSprite, "art/icon.svg");
    EXPECT_EQ(data.lips[0].sprite, "art/item.svg");
    ASSERT_EQ(data.eyeLashes.size(), 3u);
    EXPECT_EQ(data.eyeLashes[0].type, EyeLashType::Type1);
    EXPECT_EQ(data.eyeLashes[1].type, EyeLashType::Type2);
    ASSERT_EQ(data.eyeShadowColors.size(), 3u);
    EXPECT_EQ(data.eyeShadowColors[1].color, (Color{0.1f, 0.6f, 0.3f, 0.7f}));
    EXPECT_TRUE(data.eyeShadowColors[1].sprite.empty());
    EXPECT_EQ(data.hairs.size(), 3u);
    ASSERT_EQ(data.blushes.size(), 3u);
    EXPECT_EQ(data.blushes[2].color, (Color{0.9f, 0.3f, 0.5f, 0.5f}));
    // The princess list may be empty here without the load reporting a fault.
    EXPECT_TRUE(data.characters.empty());
}

} // namespace
} // namespace game
