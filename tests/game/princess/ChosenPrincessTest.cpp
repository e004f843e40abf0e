// The map's chosen princess on a fixture scene with four figures.

#include "game/princess/ChosenPrincess.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <optional>

namespace game {
namespace {

struct Case {
    const char* what;
    std::optional<int> stored;
    int shown;
    bool warns;
};

TEST(ChosenPrincess, ShowsOnlyTheStoredPrincessAndFallsBackToTheFirst) {
    const Case cases[] = {
        {"nothing stored yet", std::nullopt, 0, false},
        {"the second princess (authored hidden)", 1, 1, false},
        {"the last princess", 3, 3, false},
        {"a position past the last figure", 7, 0, true},
        {"a negative position", -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ShellWorld w;
        if (c.stored) engine::Prefs().SetInt("SelectedGirl", *c.stored);
        engine::LogCapture log;
        w.Boot("ChosenPrincess");
        w.Frame();
        engine::Node* holder = w.Path("Canvas/Princess");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetComponent<ChosenPrincess>()->Shown(), c.shown);
        for (std::size_t i = 0; i < holder->ChildCount(); ++i)
            EXPECT_EQ(holder->Child(i)->ActiveSelf(), static_cast<int>(i) == c.shown) << i;
        EXPECT_EQ(log.Contains("has no figure here"), c.warns);
        if (c.stored) {
            EXPECT_EQ(engine::Prefs().GetInt("SelectedGirl", -9), *c.stored) << "the save is kept";
        }
    }
}

} // namespace
} // namespace game
