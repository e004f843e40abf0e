// Item keys and the reward that follows them: the key names a room, a list and a position, and the
// reward reaches exactly that room's controller, which unlocks and saves.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/IRewardedUnlock.h"
#include "game/ads/ItemKey.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(ItemKey, ReadsSceneCategoryAndTheFirstRunOfDigits) {
    struct Case {
        const char* key;
        std::optional<ItemKey> expected;
    };
    const Case cases[] = {
        {"MakeUpSalon#Hairs#3", ItemKey{"MakeUpSalon", "Hairs", 3}},
        {"MakeUpSalon#Mascaras#0", ItemKey{"MakeUpSalon", "Mascaras", 0}},
        {"JewelryMaker#Tiaras#12", ItemKey{"JewelryMaker", "Tiaras", 12}},
        {"DressUp#Dresses#007", ItemKey{"DressUp", "Dresses", 7}},
        {"MakeUpSalon#Hairs#3#9", ItemKey{"MakeUpSalon", "Hairs", 3}},
        {"MakeUpSalon#4", ItemKey{"MakeUpSalon", "4", 4}},
        {"Lipsticks5", ItemKey{"Lipsticks5", "", 5}},
        {"MakeUpSalon#Hairs#2147483647", ItemKey{"MakeUpSalon", "Hairs", 2147483647}},
        // No position: nothing to unlock.
        {"MakeUpSalon#Hairs#", std::nullopt},
        {"", std::nullopt},
        {"#-#", std::nullopt},
        {"MakeUpSalon#Hairs#2147483648", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<ItemKey> parsed = ParseItemKey(c.key);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->scene, c.expected->scene);
        EXPECT_EQ(parsed->category, c.expected->category);
        EXPECT_EQ(parsed->position, c.expected->position);
    }
    EXPECT_EQ(ItemKey::Make("MakeUpSalon#Hairs#", 3), "MakeUpSalon#Hairs#3");
    EXPECT_EQ(ParseItemKey(ItemKey::Make("JewelryMaker#SideStones#", 4))->position, 4);
}

/// A room that records what the reward asked of it; its lists hold `size` items of one category.
class RecordingRoom : public engine::Component, public IRewardedUnlock {
    TIARA_COMPONENT(RecordingRoom)
public:
    std::string category = "Hairs";
    int size = 5;
    std::vector<std::string> calls;

    Outcome UnlockRewardedItem(std::string_view word, int position) override {
        calls.push_back(std::string(word) + " " + std::to_string(position));
        if (word != category) return Outcome::UnknownCategory;
        return position < size ? Outcome::Unlocked : Outcome::OutsideList;
    }
    void SaveRewardedUnlocks() override { calls.emplace_back("save"); }
};

class Reward : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        ads = engine->ActiveScene().AddRoot("AdsManager")->AddComponent<AdsManager>();
    }
    void TearDown() override {
        AdsManager::watchVideoForItem.clear();
        engine::Log::SetConsoleEnabled(true);
    }
    RecordingRoom* Room(const char* object) {
        return engine->ActiveScene().AddRoot(object)->AddComponent<RecordingRoom>();
    }
    void Rewarded(const char* key) {
        AdsManager::watchVideoForItem = key;
        ads->VideoRewarded();
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    AdsManager* ads = nullptr;
};

TEST_F(Reward, ReachesTheRoomTheKeyNamesAndSavesItsLists) {
    RecordingRoom* salon = Room("MakeUpManager");
    RecordingRoom* dressUp = Room("DressUpGameManager");
    dressUp->category = "Dresses";
    RecordingRoom* workshop = Room("JewelryMakerManager");
    workshop->category = "Tiaras";
    workshop->size = 20;

    struct Case {
        const char* key;
        std::vector<std::string> salon, dressUp, workshop;
    };
    const Case cases[] = {
        {"MakeUpSalon#Hairs#3", {"Hairs 3", "save"}, {}, {}},
        {"DressUp#Dresses#0", {}, {"Dresses 0", "save"}, {}},
        {"JewelryMaker#Tiaras#12", {}, {}, {"Tiaras 12", "save"}},
        // The room is chosen by the words it contains, the dress-up room's first.
        {"MakeUpSalon#DressUp#1", {}, {"DressUp 1", "save"}, {}},
        // A list the room does not have unlocks nothing, yet the room still saves.
        {"MakeUpSalon#Shoes#1", {"Shoes 1", "save"}, {}, {}},
        // A position outside the list stops before saving.
        {"MakeUpSalon#Hairs#5", {"Hairs 5"}, {}, {}},
        // No room, no position: nobody is asked.
        {"Contest#Hairs#1", {}, {}, {}},
        {"MakeUpSalon#Hairs#", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (RecordingRoom* r : {salon, dressUp, workshop})
            r->calls.clear();
        Rewarded(c.key);
        EXPECT_EQ(salon->calls, c.salon);
        EXPECT_EQ(dressUp->calls, c.dressUp);
        EXPECT_EQ(workshop->calls, c.workshop);
        EXPECT_EQ(AdsManager::watchVideoForItem, c.key) << "the key stays until the next locked tap";
    }
}

TEST_F(Reward, ARewardAfterTheRoomWasLeftUnlocksNothing) {
    RecordingRoom* elsewhere = Room("SomeOtherObject");
    engine::LogCapture log;
    Rewarded("MakeUpSalon#Hairs#2");
    EXPECT_TRUE(elsewhere->calls.empty());
    EXPECT_TRUE(log.Contains("no \"MakeUpManager\" on the scene"));

    // An object of the right name whose controller cannot unlock anything is no room either.
    engine->ActiveScene().AddRoot("MakeUpManager");
    log.Clear();
    Rewarded("MakeUpSalon#Hairs#2");
    EXPECT_TRUE(log.Contains("nothing is unlocked"));
}

} // namespace
} // namespace game

TIARA_REGISTER(game::RecordingRoom)
