// The sound and music switches and their two stored keys.

#include "game/shell/SoundSwitches.h"

#include "engine/core/ProcessState.h"
#include "tests/game/catalogue/TempStore.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks how two on/off switches are loaded from and written to the integer keys "SoundOn" and
// "MusicOn". The switches are static, so SetUp resets the process state before each case, after
// the fixture has made a store of its own. A case either plants raw values and calls Load, or
// flips a switch and reads its key back.
class Switches : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    test::TempStore store;
};

TEST_F(Switches, BothStayOnUntilTheSoundSwitchHasBeenStored) {
    store->SetInt("MusicOn", 0);
    EXPECT_FALSE(SoundSwitches::Load()) << "\"MusicOn\" alone is not read";
    EXPECT_TRUE(SoundSwitches::SoundOn());
    EXPECT_TRUE(SoundSwitches::MusicOn());

    store->DeleteKey("MusicOn");
    store->SetInt("SoundOn", 0);
    EXPECT_TRUE(SoundSwitches::Load());
    EXPECT_FALSE(SoundSwitches::SoundOn());
    EXPECT_TRUE(SoundSwitches::MusicOn()) << "a missing \"MusicOn\" is on";
}

TEST_F(Switches, EachFlipStoresItsOwnKeyAndTheStoreKeepsIt) {
    SoundSwitches::FlipSound();
    EXPECT_FALSE(SoundSwitches::SoundOn());
    EXPECT_EQ(store->GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(store->HasKey("MusicOn"));
    SoundSwitches::FlipMusic();
    EXPECT_EQ(store->GetInt("MusicOn", -1), 0);
    SoundSwitches::FlipSound();
    EXPECT_EQ(store->GetInt("SoundOn", -1), 1);

    store->Save(); // as the store does at the end of the frame
    store.Reopen();
    // Both switches are on by default, so after this reset it is the music switch coming back off
    // that proves the values were read from the store.
    SoundSwitches::Reset();
    ASSERT_TRUE(SoundSwitches::Load());
    EXPECT_TRUE(SoundSwitches::SoundOn());
    EXPECT_FALSE(SoundSwitches::MusicOn());
}

TEST_F(Switches, AStoredValueOtherThanOneIsOffAndFlipsToOn) {
    // Only 1 means on: 2 and -7 both load as off, and a flip from there stores a plain 1.
    store->SetInt("SoundOn", 2);
    store->SetInt("MusicOn", -7);
    ASSERT_TRUE(SoundSwitches::Load());
    EXPECT_FALSE(SoundSwitches::SoundOn());
    EXPECT_FALSE(SoundSwitches::MusicOn());
    SoundSwitches::FlipSound();
    SoundSwitches::FlipMusic();
    EXPECT_TRUE(SoundSwitches::SoundOn());
    EXPECT_TRUE(SoundSwitches::MusicOn());
    EXPECT_EQ(store->GetInt("SoundOn"), 1);
    EXPECT_EQ(store->GetInt("MusicOn"), 1);
}

TEST_F(Switches, StoreBothWritesTheSwitchesAsTheyAre) {
    SoundSwitches::FlipMusic();
    // FlipMusic has already stored 0 here; with the key deleted, the 0 found below must come from
    // StoreBoth.
    store->DeleteKey("MusicOn");
    SoundSwitches::StoreBoth();
    EXPECT_EQ(store->GetInt("SoundOn", -1), 1);
    EXPECT_EQ(store->GetInt("MusicOn", -1), 0);
}

} // namespace
} // namespace game
