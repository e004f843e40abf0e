// The rewarded-video reward through the real rooms: the real game headless on the real content with
// a fresh save, the room's real scene loaded and its list opened, then the reward for an item key.
// Each case checks the flag in the controller's own catalogue copy, the unlock lists in the store
// (and that nothing else there changed), the lock mark on screen, and the warnings logged.

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdsManager.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "game/dressup/DressUpGameManager.h"
#include "game/jewelry/JewelryMakerManager.h"
#include "game/makeup/MakeUpManager.h"
#include "game/shell/ChosenJewelry.h"

#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::DressUpGameManager;
using game::JewelryMakerManager;
using game::MakeUpManager;

/// Every unlock list of a catalogue: its store key and the `unlocked` flags, in catalogue order.
using Lists = std::map<std::string, std::vector<bool>>;

template <class Controller, class Catalogue> Lists ListsOf(Catalogue Controller::*copy) {
    Lists lists;
    if (const Controller* controller = engine::FindFirst<Controller>())
        for (const auto& row : Catalogue::kUnlockLists.Rows())
            lists[std::string(row.key)] = row.flags(controller->*copy);
    return lists;
}

/// The unlock lists of whichever room's controller is on the scene.
Lists RoomLists() {
    if (engine::FindFirst<MakeUpManager>()) return ListsOf(&MakeUpManager::data);
    if (engine::FindFirst<DressUpGameManager>()) return ListsOf(&DressUpGameManager::data);
    return ListsOf(&JewelryMakerManager::jewelryData);
}

template <class T> struct MemberClass;
template <class C, class T> struct MemberClass<T C::*> { using type = C; };

/// Item `position` of one named list of a controller's catalogue copy: unlocked, locked, or none.
template <auto Copy, auto List> std::optional<bool> FlagAt(std::size_t position) {
    using Controller = typename MemberClass<decltype(Copy)>::type;
    const Controller* controller = engine::FindFirst<Controller>();
    if (!controller) return std::nullopt;
    const auto& list = controller->*Copy.*List;
    if (position >= list.size()) return std::nullopt;
    return list[position].unlocked;
}

/// The store's text for a list of flags: the unlocked positions, each followed by a comma.
std::string Stored(const std::vector<bool>& flags) {
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) text += std::to_string(i) + ",";
    return text;
}

std::map<std::string, std::string> StoreContents() {
    std::map<std::string, std::string> contents;
    for (const auto& entry : engine::Prefs().All())
        contents[entry.key] =
            entry.type == engine::PreferenceStore::Type::String
                ? "s:" + entry.stringValue
                : "n:" + std::to_string(entry.intValue) + "/" + std::to_string(entry.floatValue);
    return contents;
}

engine::Node* Canvas() {
    return engine::Engine::Get().Find("Canvas");
}

void OpenSalon(MakeUpManager::Category category) {
    engine::FindFirst<MakeUpManager>()->OpenCategory(category);
}
void OpenWardrobe(DressUpGameManager::Category category) {
    engine::FindFirst<DressUpGameManager>()->OpenCategory(category);
}
void OpenMenu(JewelryMakerManager::Choice choice) {
    JewelryMakerManager* workshop = engine::FindFirst<JewelryMakerManager>();
    if (choice >= JewelryMakerManager::Choice::MainStoneShape) workshop->OpenMainStoneDecorationMenu();
    workshop->OpenChoices(choice);
}

struct Case {
    const char* name;
    const char* scene;
    std::function<void()> prepare; ///< before the scene loads
    std::function<void()> open;    ///< after it started: the list the player sees
    std::string key;
    /// The list the reward unlocks in (its store key) and how to read its flag in the controller's
    /// copy; no key: nothing is unlocked.
    const char* list = nullptr;
    std::optional<bool> (*flag)(std::size_t) = nullptr;
    std::size_t position = 0;
    /// The list on screen below "Canvas" (an entry per item of the list it shows) and each entry's
    /// lock mark child.
    const char* onScreen = nullptr;
    std::size_t lockChild = 1;
    bool saves = true;
    int warnings = 0;
    /// False when the list on screen shows another list than the item's: every lock mark stays.
    bool lockHidden = true;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const char* const kSalonList = MakeUpManager::kItemsScroll;
const char* const kWardrobeList = DressUpGameManager::kItemsScroll;
const char* const kPieces = JewelryMakerManager::kPieces;
const char* const kPieceMenu = JewelryMakerManager::kChoicesHolder;
const char* const kStoneMenu = JewelryMakerManager::kStoneChoicesHolder;

std::function<void()> Kind(game::JewelryType type) {
    return [type] { game::ChosenJewelry::type = type; };
}

using Salon = MakeUpManager::Category;
using Wardrobe = DressUpGameManager::Category;
using Menu = JewelryMakerManager::Choice;
using game::GirlsData;
using game::JewelryData;
using game::JewelryType;
using game::MakeUpData;

// The rooms' copies and lists, as the reward's table names them.
constexpr auto kDress = &DressUpGameManager::data;
constexpr auto kMakeUp = &MakeUpManager::data;
constexpr auto kJewelry = &JewelryMakerManager::jewelryData;

const Case kCases[] = {
    // One row per key prefix the rooms set.
    {"Dresses",
     "DressUpRoom",
     {},
     [] { OpenWardrobe(Wardrobe::Dresses); },
     "DressUp#Dresses#2",
     "GirlDressesUnlocked",
     FlagAt<kDress, &GirlsData::dresses>,
     2,
     kWardrobeList},
    {"Socks",
     "DressUpRoom",
     {},
     [] { OpenWardrobe(Wardrobe::Socks); },
     "DressUp#Socks#5",
     "GirlSocksUnlocked",
     FlagAt<kDress, &GirlsData::socks>,
     5,
     kWardrobeList},
    {"Shoes",
     "DressUpRoom",
     {},
     [] { OpenWardrobe(Wardrobe::Shoes); },
     "DressUp#Shoes#2",
     "GirlShoesUnlocked",
     FlagAt<kDress, &GirlsData::shoes>,
     2,
     kWardrobeList},
    {"Bags",
     "DressUpRoom",
     {},
     [] { OpenWardrobe(Wardrobe::Bags); },
     "DressUp#Bags#5",
     "GirlBagsUnlocked",
     FlagAt<kDress, &GirlsData::bags>,
     5,
     kWardrobeList},
    {"Earrings",
     "JewelryWorkshop",
     Kind(JewelryType::Earrings),
     {},
     "JewelryMaker#Earrings#2",
     "EarringsUnlocked",
     FlagAt<kJewelry, &JewelryData::earringPieces>,
     2,
     kPieces,
     0},
    {"Tiaras",
     "JewelryWorkshop",
     Kind(JewelryType::Tiara),
     {},
     "JewelryMaker#Tiaras#2",
     "TiarasUnlocked",
     FlagAt<kJewelry, &JewelryData::tiaraPieces>,
     2,
     kPieces,
     0},
    {"Bracelets",
     "JewelryWorkshop",
     Kind(JewelryType::Bracelet),
     {},
     "JewelryMaker#Bracelets#2",
     "BraceletsUnlocked",
     FlagAt<kJewelry, &JewelryData::braceletPieces>,
     2,
     kPieces,
     0},
    {"Necklaces",
     "JewelryWorkshop",
     Kind(JewelryType::Necklace),
     {},
     "JewelryMaker#Necklaces#2",
     "NecklacesUnlocked",
     FlagAt<kJewelry, &JewelryData::necklacePieces>,
     2,
     kPieces,
     0},
    {"SideStones",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::SideStones1); },
     "JewelryMaker#SideStones#5",
     "JewelrySideStonesUnlocked",
     FlagAt<kJewelry, &JewelryData::sideStones>,
     5,
     kPieceMenu},
    {"BaseColors",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::BaseColor); },
     "JewelryMaker#BaseColors#2",
     "JewelryBaseColorsUnlocked",
     FlagAt<kJewelry, &JewelryData::baseColors>,
     2,
     kPieceMenu},
    {"MainStones",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::MainStoneShape); },
     "JewelryMaker#MainStones#5",
     "JewelryMainStonesUnlocked",
     FlagAt<kJewelry, &JewelryData::mainStoneShapes>,
     5,
     kStoneMenu},
    // The workshop keeps pattern unlocks under a key of their own, like every other list.
    {"MainStonePatterns",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::MainStonePattern); },
     "JewelryMaker#MainStonePatterns#2",
     "JewelryMainStonePatternsUnlocked",
     FlagAt<kJewelry, &JewelryData::mainStonePatters>,
     2,
     kStoneMenu},
    {"MainStoneColors",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::MainStoneColor); },
     "JewelryMaker#MainStoneColors#8",
     "JewelryMainStoneColorsUnlocked",
     FlagAt<kJewelry, &JewelryData::mainStoneColors>,
     8,
     kStoneMenu},
    // Two digits, read whole, and the last item of its list.
    {"MainStoneStickers",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::MainStoneSticker); },
     "JewelryMaker#MainStoneStickers#11",
     "JewelryMainStoneStickersUnlocked",
     FlagAt<kJewelry, &JewelryData::mainStoneStickers>,
     11,
     kStoneMenu},
    {"Hairs",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "MakeUpSalon#Hairs#2",
     "HairsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::hairs>,
     2,
     kSalonList},
    {"Blushes",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Blush); },
     "MakeUpSalon#Blushes#5",
     "BlushesUnlocked",
     FlagAt<kMakeUp, &MakeUpData::blushes>,
     5,
     kSalonList},
    {"EyeShadows",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::EyeShadow); },
     "MakeUpSalon#EyeShadows#8",
     "EyeShadowsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::eyeShadowColors>,
     8,
     kSalonList},
    {"Mascaras",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::EyeLash); },
     "MakeUpSalon#Mascaras#2",
     "EyeLashesUnlocked",
     FlagAt<kMakeUp, &MakeUpData::eyeLashes>,
     2,
     kSalonList},
    {"Lipsticks",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Lipstick); },
     "MakeUpSalon#Lipsticks#5",
     "LipsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::lips>,
     5,
     kSalonList},

    // An item of another list than the one on screen: unlocked, and the entry at its position on
    // screen (another item) keeps its lock.
    {"OtherListShown",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Blush); },
     "MakeUpSalon#Hairs#5",
     "HairsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::hairs>,
     5,
     kSalonList,
     1,
     true,
     0,
     false},
    {"PieceOfAnotherKind",
     "JewelryWorkshop",
     Kind(JewelryType::Necklace),
     {},
     "JewelryMaker#Tiaras#2",
     "TiarasUnlocked",
     FlagAt<kJewelry, &JewelryData::tiaraPieces>,
     2,
     kPieces,
     0,
     true,
     0,
     false},

    // Keys that unlock nothing.
    {"NoPosition",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "MakeUpSalon#Hairs#",
     nullptr,
     nullptr,
     0,
     kSalonList,
     1,
     false,
     1},
    {"UnknownPrefix",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "Contest#Hairs#2",
     nullptr,
     nullptr,
     0,
     kSalonList,
     1,
     false,
     1},
    {"RoomNotLoaded",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "DressUp#Dresses#2",
     nullptr,
     nullptr,
     0,
     kSalonList,
     1,
     false,
     0},
    // A list word the room does not have unlocks nothing, yet the room saves its lists.
    {"UnknownCategory",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "MakeUpSalon#Shoes#2",
     nullptr,
     nullptr,
     0,
     kSalonList,
     1,
     true,
     1},
    {"JustPastTheEnd",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "MakeUpSalon#Hairs#8",
     nullptr,
     nullptr,
     0,
     kSalonList,
     1,
     false,
     1},
    {"FurtherPastTheEnd",
     "MakeUpSalon",
     {},
     [] { OpenSalon(Salon::Hair); },
     "MakeUpSalon#Hairs#9",
     nullptr,
     nullptr,
     0,
     kSalonList,
     1,
     false,
     1},
    {"PastTheEndTwoDigits",
     "JewelryWorkshop",
     {},
     [] { OpenMenu(Menu::MainStoneSticker); },
     "JewelryMaker#MainStoneStickers#12",
     nullptr,
     nullptr,
     0,
     kStoneMenu,
     1,
     false,
     1},
    {"PiecePastTheEnd",
     "JewelryWorkshop",
     Kind(JewelryType::Tiara),
     {},
     "JewelryMaker#Tiaras#12",
     nullptr,
     nullptr,
     0,
     kPieces,
     0,
     false,
     1},
};

class RewardedUnlock : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tiara-unlock-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        engine::Log::SetConsoleEnabled(false);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        if (game) game->Shutdown();
        game.reset();
        engine::Log::RemoveSink(sink);
        engine::Log::SetConsoleEnabled(true);
        engine::ProcessState::ResetAll();
        engine::Clock::Clear();
        fs::remove_all(dir);
    }

    /// Starts the game on a fresh save, lets it reach the home screen and goes into `scene`.
    void Enter(const Case& c) {
        std::string error;
        // No ads fill, so no ad covers the room; the reward is given by hand.
        auto options = app::ParseOptions({"--headless", "--fast", "--ads", "fail", "--seed", "3", "--content",
                                          TIARA_CONTENT_DIR, "--data-dir", (dir / "save").string()},
                                         &error);
        ASSERT_TRUE(options) << error;
        game = std::make_unique<app::GameApp>(*options);
        ASSERT_TRUE(game->Init());
        for (int frame = 0; frame < 1200 && engine::Engine::Get().ActiveScene().Name() != "HomeScene";
             ++frame)
            game->RunFrames(1);
        ASSERT_EQ(engine::Engine::Get().ActiveScene().Name(), "HomeScene");
        if (c.prepare) c.prepare();
        ASSERT_FALSE(game->LoadScene(c.scene).has_value());
        game->RunFrames(30);
        ASSERT_EQ(engine::Engine::Get().ActiveScene().Name(), c.scene);
        if (c.open) c.open();
        game->RunFrames(30);
    }

    /// Whether each entry of the list on screen shows its lock mark (an entry without one: false).
    static std::vector<bool> LocksShown(const Case& c) {
        std::vector<bool> shown;
        engine::Node* canvas = Canvas();
        engine::Node* list = canvas ? canvas->Find(c.onScreen) : nullptr;
        for (std::size_t i = 0; list && i < list->ChildCount(); ++i) {
            engine::Node* lock = list->Child(i)->Child(c.lockChild);
            shown.push_back(lock && lock->ActiveSelf());
        }
        return shown;
    }

    fs::path dir;
    std::unique_ptr<app::GameApp> game;
    engine::Log::SinkId sink = 0;
    std::vector<std::string> warnings;
};

TEST_P(RewardedUnlock, UnlocksExactlyTheItemTheKeyNamesAndSavesItsLists) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.key);
    Enter(c);
    if (HasFatalFailure()) return;

    const Lists before = RoomLists();
    ASSERT_FALSE(before.empty()) << "no room controller with a catalogue on " << c.scene;
    if (c.list) {
        ASSERT_TRUE(before.count(c.list)) << c.list << " is not an unlock list of the room's catalogue";
        ASSERT_EQ(c.flag(c.position), std::optional<bool>(false)) << "the item starts locked";
    }
    ASSERT_NE(c.onScreen, nullptr);
    const std::vector<bool> locksBefore = LocksShown(c);
    ASSERT_GT(locksBefore.size(), c.position) << "no entry " << c.position << " on screen in " << c.onScreen;
    if (c.list && c.lockHidden) {
        ASSERT_TRUE(locksBefore[c.position]) << "its lock mark shows before the reward";
    }
    const auto storeBefore = StoreContents();

    warnings.clear();
    game::AdsManager::watchVideoForItem = c.key;
    engine::FindFirst<game::AdsManager>()->VideoRewarded();
    EXPECT_EQ(warnings.size(), static_cast<std::size_t>(c.warnings)) << ::testing::PrintToString(warnings);
    EXPECT_EQ(game::AdsManager::watchVideoForItem, c.key) << "the key stays until the next locked tap";
    game->RunFrames(1);

    // The controller's copy: the one item unlocked, nothing else.
    Lists expected = before;
    if (c.list) {
        expected[c.list][c.position] = true;
        EXPECT_EQ(c.flag(c.position), std::optional<bool>(true));
    }
    EXPECT_EQ(RoomLists(), expected);

    // The store: every list of the catalogue written as the copy holds it, every other key as it was.
    EXPECT_FALSE(engine::Prefs().HasPendingChanges()) << "the frame's end flushes the store";
    const auto storeAfter = StoreContents();
    if (!c.saves && !c.list) {
        EXPECT_EQ(storeAfter, storeBefore);
    } else {
        auto expectedStore = storeBefore;
        for (const auto& [key, flags] : expected)
            expectedStore[key] = "s:" + Stored(flags);
        EXPECT_EQ(storeAfter, expectedStore);
    }

    // The screen: the entry's lock mark gone, every other one as it was.
    std::vector<bool> locksAfter = locksBefore;
    if (c.list && c.lockHidden) locksAfter[c.position] = false;
    EXPECT_EQ(LocksShown(c), locksAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, RewardedUnlock, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
