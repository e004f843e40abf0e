// The rewarded-video reward through the real rooms: the real game headless on the real content with
// a fresh save, the room's real scene loaded and its list opened, then the reward for an item key.
// Each case checks the flag in the controller's own catalogue copy, the unlock lists in the store
// (and that nothing else there changed), the lock mark on screen and the warnings logged, and that
// a new start of the game reads the same flags back into the room.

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
#include "game/ads/ItemKey.h"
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
#include <string_view>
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

constexpr MakeUpManager::Category kSalonLists[] = {
    MakeUpManager::Category::Hair, MakeUpManager::Category::Blush, MakeUpManager::Category::EyeShadow,
    MakeUpManager::Category::EyeLash, MakeUpManager::Category::Lipstick};
constexpr DressUpGameManager::Category kWardrobeLists[] = {
    DressUpGameManager::Category::Dresses, DressUpGameManager::Category::Socks,
    DressUpGameManager::Category::Shoes, DressUpGameManager::Category::Bags};
constexpr game::JewelryType kPieceKinds[] = {game::JewelryType::Necklace, game::JewelryType::Tiara,
                                             game::JewelryType::Bracelet, game::JewelryType::Earrings};
// One menu per list: the first side-stone menu stands for both.
constexpr JewelryMakerManager::Choice kMenus[] = {
    JewelryMakerManager::Choice::BaseColor,        JewelryMakerManager::Choice::SideStones1,
    JewelryMakerManager::Choice::MainStoneShape,   JewelryMakerManager::Choice::MainStoneColor,
    JewelryMakerManager::Choice::MainStonePattern, JewelryMakerManager::Choice::MainStoneSticker};

/// Before the workshop opens: the map's choice of the kind of piece whose list is named `word`.
void ChoosePieceKind(std::string_view word) {
    for (game::JewelryType kind : kPieceKinds)
        if (JewelryMakerManager::PieceKeyWord(kind) == word) game::ChosenJewelry::type = kind;
}

/// Once the room has started: what the player taps to show the list named `word` on screen.
void ShowList(std::string_view word) {
    if (auto* salon = engine::FindFirst<MakeUpManager>())
        for (MakeUpManager::Category category : kSalonLists)
            if (MakeUpManager::ItemKeyWord(category) == word) salon->OpenCategory(category);
    if (auto* wardrobe = engine::FindFirst<DressUpGameManager>())
        for (DressUpGameManager::Category category : kWardrobeLists)
            if (DressUpGameManager::CategoryWord(category) == word) wardrobe->OpenCategory(category);
    if (auto* workshop = engine::FindFirst<JewelryMakerManager>())
        for (JewelryMakerManager::Choice menu : kMenus) {
            if (JewelryMakerManager::ItemKeyWord(menu) != word) continue;
            if (menu >= JewelryMakerManager::Choice::MainStoneShape) workshop->OpenMainStoneDecorationMenu();
            workshop->OpenChoices(menu);
        }
}

struct Case {
    const char* name;
    const char* scene;
    /// The list on screen (its word in item keys): the pieces of that kind, or the list opened.
    const char* shows;
    const char* key;
    /// The list the reward unlocks in (its store key) and how to read its flag in the controller's
    /// copy; no key: nothing is unlocked.
    const char* list;
    std::optional<bool> (*flag)(std::size_t);
    std::size_t position;
    /// The list's entries on screen below "Canvas" and each entry's lock mark child.
    const char* onScreen;
    std::size_t lockChild;
    bool saves = true;
    int warnings = 0;
};

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using game::GirlsData;
using game::JewelryData;
using game::MakeUpData;

constexpr auto kDress = &DressUpGameManager::data;
constexpr auto kMakeUp = &MakeUpManager::data;
constexpr auto kJewelry = &JewelryMakerManager::jewelryData;

constexpr const char* kWardrobe =
    "MenuHolder/AnimationHolder/DressUpInterface/ItemSelectScroll/Viewport/Content";
constexpr const char* kPieces = "JewelryMakerMenu/ChooseJewelryPiecePopUp/AnimationHolder/Body/Pieces";
constexpr const char* kPieceMenu =
    "JewelryMakerMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder";
constexpr const char* kStoneMenu =
    "MainStoneDecorationMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder";
constexpr const char* kSalon = "InterfaceHolder/ItemSelectScroll/Viewport/Content";

const Case kCases[] = {
    // One row per key prefix the rooms set: a locked item of the list on screen.
    {"Dresses", "DressUpRoom", "Dresses", "DressUp#Dresses#2", "GirlDressesUnlocked",
     FlagAt<kDress, &GirlsData::dresses>, 2, kWardrobe, 1},
    {"Socks", "DressUpRoom", "Socks", "DressUp#Socks#5", "GirlSocksUnlocked",
     FlagAt<kDress, &GirlsData::socks>, 5, kWardrobe, 1},
    {"Shoes", "DressUpRoom", "Shoes", "DressUp#Shoes#2", "GirlShoesUnlocked",
     FlagAt<kDress, &GirlsData::shoes>, 2, kWardrobe, 1},
    {"Bags", "DressUpRoom", "Bags", "DressUp#Bags#5", "GirlBagsUnlocked", FlagAt<kDress, &GirlsData::bags>, 5,
     kWardrobe, 1},
    {"Earrings", "JewelryWorkshop", "Earrings", "JewelryMaker#Earrings#2", "EarringsUnlocked",
     FlagAt<kJewelry, &JewelryData::earringPieces>, 2, kPieces, 0},
    {"Tiaras", "JewelryWorkshop", "Tiaras", "JewelryMaker#Tiaras#2", "TiarasUnlocked",
     FlagAt<kJewelry, &JewelryData::tiaraPieces>, 2, kPieces, 0},
    {"Bracelets", "JewelryWorkshop", "Bracelets", "JewelryMaker#Bracelets#2", "BraceletsUnlocked",
     FlagAt<kJewelry, &JewelryData::braceletPieces>, 2, kPieces, 0},
    {"Necklaces", "JewelryWorkshop", "Necklaces", "JewelryMaker#Necklaces#2", "NecklacesUnlocked",
     FlagAt<kJewelry, &JewelryData::necklacePieces>, 2, kPieces, 0},
    {"SideStones", "JewelryWorkshop", "SideStones", "JewelryMaker#SideStones#5", "JewelrySideStonesUnlocked",
     FlagAt<kJewelry, &JewelryData::sideStones>, 5, kPieceMenu, 1},
    {"BaseColors", "JewelryWorkshop", "BaseColors", "JewelryMaker#BaseColors#2", "JewelryBaseColorsUnlocked",
     FlagAt<kJewelry, &JewelryData::baseColors>, 2, kPieceMenu, 1},
    {"MainStones", "JewelryWorkshop", "MainStones", "JewelryMaker#MainStones#5", "JewelryMainStonesUnlocked",
     FlagAt<kJewelry, &JewelryData::mainStoneShapes>, 5, kStoneMenu, 1},
    // The workshop keeps pattern unlocks under a key of their own, like every other list.
    {"MainStonePatterns", "JewelryWorkshop", "MainStonePatterns", "JewelryMaker#MainStonePatterns#2",
     "JewelryMainStonePatternsUnlocked", FlagAt<kJewelry, &JewelryData::mainStonePatters>, 2, kStoneMenu, 1},
    {"MainStoneColors", "JewelryWorkshop", "MainStoneColors", "JewelryMaker#MainStoneColors#8",
     "JewelryMainStoneColorsUnlocked", FlagAt<kJewelry, &JewelryData::mainStoneColors>, 8, kStoneMenu, 1},
    // Two digits, read whole, and the last item of its list.
    {"MainStoneStickers", "JewelryWorkshop", "MainStoneStickers", "JewelryMaker#MainStoneStickers#11",
     "JewelryMainStoneStickersUnlocked", FlagAt<kJewelry, &JewelryData::mainStoneStickers>, 11, kStoneMenu,
     1},
    {"Hairs", "MakeUpSalon", "Hairs", "MakeUpSalon#Hairs#2", "HairsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::hairs>, 2, kSalon, 1},
    {"Blushes", "MakeUpSalon", "Blushes", "MakeUpSalon#Blushes#5", "BlushesUnlocked",
     FlagAt<kMakeUp, &MakeUpData::blushes>, 5, kSalon, 1},
    {"EyeShadows", "MakeUpSalon", "EyeShadows", "MakeUpSalon#EyeShadows#8", "EyeShadowsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::eyeShadowColors>, 8, kSalon, 1},
    {"Mascaras", "MakeUpSalon", "Mascaras", "MakeUpSalon#Mascaras#2", "EyeLashesUnlocked",
     FlagAt<kMakeUp, &MakeUpData::eyeLashes>, 2, kSalon, 1},
    {"Lipsticks", "MakeUpSalon", "Lipsticks", "MakeUpSalon#Lipsticks#5", "LipsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::lips>, 5, kSalon, 1},

    // An item of another list than the one on screen: unlocked, and the entry at its position on
    // screen (another item) keeps its lock.
    {"OtherListShown", "MakeUpSalon", "Blushes", "MakeUpSalon#Hairs#5", "HairsUnlocked",
     FlagAt<kMakeUp, &MakeUpData::hairs>, 5, kSalon, 1},
    {"PieceOfAnotherKind", "JewelryWorkshop", "Necklaces", "JewelryMaker#Tiaras#2", "TiarasUnlocked",
     FlagAt<kJewelry, &JewelryData::tiaraPieces>, 2, kPieces, 0},

    // Keys that unlock nothing: no position, no room, a room that is not loaded, a position past
    // the end of the list.
    {"NoPosition", "MakeUpSalon", "Hairs", "MakeUpSalon#Hairs#", nullptr, nullptr, 0, kSalon, 1, false, 1},
    {"UnknownPrefix", "MakeUpSalon", "Hairs", "Contest#Hairs#2", nullptr, nullptr, 0, kSalon, 1, false, 1},
    {"RoomNotLoaded", "MakeUpSalon", "Hairs", "DressUp#Dresses#2", nullptr, nullptr, 0, kSalon, 1, false, 0},
    {"JustPastTheEnd", "MakeUpSalon", "Hairs", "MakeUpSalon#Hairs#8", nullptr, nullptr, 0, kSalon, 1, false,
     1},
    {"FurtherPastTheEnd", "MakeUpSalon", "Hairs", "MakeUpSalon#Hairs#9", nullptr, nullptr, 0, kSalon, 1,
     false, 1},
    {"PastTheEndTwoDigits", "JewelryWorkshop", "MainStoneStickers", "JewelryMaker#MainStoneStickers#12",
     nullptr, nullptr, 0, kStoneMenu, 1, false, 1},
    {"PiecePastTheEnd", "JewelryWorkshop", "Tiaras", "JewelryMaker#Tiaras#12", nullptr, nullptr, 0, kPieces,
     0, false, 1},
    // A list word the room does not have unlocks nothing, yet the room saves its lists.
    {"UnknownCategory", "MakeUpSalon", "Hairs", "MakeUpSalon#Shoes#2", nullptr, nullptr, 0, kSalon, 1, true,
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

    /// Starts the game on a fresh save; no ad fills, so none covers the room (the reward is given
    /// by hand).
    void Start() {
        std::string error;
        auto options = app::ParseOptions({"--headless", "--fast", "--ads", "fail", "--seed", "3", "--content",
                                          TIARA_CONTENT_DIR, "--data-dir", (dir / "save").string()},
                                         &error);
        ASSERT_TRUE(options) << error;
        game = std::make_unique<app::GameApp>(*options);
        ASSERT_TRUE(game->Init());
    }

    /// From the start of the game to the home screen, then into the room with the list on screen.
    void Enter(const Case& c) {
        for (int frame = 0; frame < 1200 && engine::Engine::Get().ActiveScene().Name() != "HomeScene";
             ++frame)
            game->RunFrames(1);
        ASSERT_EQ(engine::Engine::Get().ActiveScene().Name(), "HomeScene");
        ChoosePieceKind(c.shows);
        ASSERT_FALSE(game->LoadScene(c.scene).has_value());
        game->RunFrames(30);
        ASSERT_EQ(engine::Engine::Get().ActiveScene().Name(), c.scene);
        ShowList(c.shows);
        game->RunFrames(30);
    }

    /// Whether each entry of the list on screen shows its lock mark (an entry without one: false).
    static std::vector<bool> LocksShown(const Case& c) {
        std::vector<bool> shown;
        engine::Node* canvas = engine::Engine::Get().Find("Canvas");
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

TEST_P(RewardedUnlock, UnlocksExactlyTheItemTheKeyNamesSavesItsListsAndKeepsItAfterARestart) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.key);
    Start();
    if (HasFatalFailure()) return;
    Enter(c);
    if (HasFatalFailure()) return;

    const Lists before = RoomLists();
    ASSERT_FALSE(before.empty()) << "no room controller with a catalogue on " << c.scene;
    if (c.list) {
        ASSERT_TRUE(before.count(c.list)) << c.list << " is not an unlock list of the room's catalogue";
        ASSERT_EQ(c.flag(c.position), std::optional<bool>(false)) << "the item starts locked";
    }
    const std::vector<bool> locksBefore = LocksShown(c);
    ASSERT_GT(locksBefore.size(), c.position) << "no entry " << c.position << " on screen in " << c.onScreen;
    // The entry at the item's position shows the item exactly when the list on screen is its own.
    const bool itsList = c.list && game::ParseItemKey(c.key)->category == c.shows;
    if (itsList) {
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
    auto expectedStore = storeBefore;
    if (c.saves)
        for (const auto& [key, flags] : expected)
            expectedStore[key] = "s:" + Stored(flags);
    EXPECT_EQ(StoreContents(), expectedStore);

    // The screen: the entry's lock mark gone, every other one as it was.
    std::vector<bool> locksAfter = locksBefore;
    if (itsList) locksAfter[c.position] = false;
    EXPECT_EQ(LocksShown(c), locksAfter);

    // A new start of the game reads the lists back into the room's copy.
    game->Restart();
    Enter(c);
    if (HasFatalFailure()) return;
    EXPECT_EQ(RoomLists(), expected);
    if (c.list) {
        EXPECT_EQ(c.flag(c.position), std::optional<bool>(true));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RewardedUnlock, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
