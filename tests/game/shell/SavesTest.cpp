// What the shell's screens store reaches the disk in the frame it was made, all of it together:
// a crash right after that frame brings back neither an old princess nor her old clothes.

#include "game/princess/Figure.h"
#include "game/princess/GirlChooseOnClick.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using test::ShellWorld;

TEST(Saves, TappedPrincessAndTheErasedChoicesAreFlushedTogether) {
    ShellWorld w;
    auto& prefs = engine::Prefs();
    const char* chosen[] = {"Dress", "Shoes", "Socks", "Bag", "Hair", "Lipstick", "Blush", "Necklace"};
    prefs.SetInt("SelectedGirl", 0);
    for (const char* key : chosen)
        prefs.SetInt(key, 1);
    prefs.SetString("GirlDressesUnlocked", "0,2,");
    w.Boot("GirlChoose");
    w.Frame(); // the old choices are on the disk

    w.Get<GirlChooseOnClick>("Canvas/" + FigureRoot(Figure::Selection, 1) + "/Tap")->OnPointerClick();
    w.Frame();
    w.store.Reopen(); // the game dies right after the tap's frame

    EXPECT_EQ(engine::Prefs().GetInt("SelectedGirl", -1), 1);
    for (const char* key : chosen)
        EXPECT_FALSE(engine::Prefs().HasKey(key)) << key << " came back with the new princess";
    EXPECT_EQ(engine::Prefs().GetString("GirlDressesUnlocked"), "0,2,") << "unlocks stay";
}

} // namespace
} // namespace game
