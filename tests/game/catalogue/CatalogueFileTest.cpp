// Reading the three catalogue files: faults of a file as a whole, every fault of a damaged file
// with its file and entry, and the game's own catalogues.
#include "engine/core/Log.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "tests/game/catalogue/TempStore.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using Loader = std::function<bool(const std::filesystem::path& dir, const std::string& file,
                                  std::vector<std::string>* faults)>;

// The three catalogue classes are reached here only through a template, so each one is wrapped in
// a std::function and the tests can loop over them as plain data. The text pointers are not owned
// and must outlive the struct; they point at string literals and at the catalogue's own constant.
struct NamedLoader {
    const char* name;
    Loader load;
    const char* goodFixture;
    const char* gameFile; ///< the game's own catalogue below the content folder
};

// Wraps Catalogue::LoadFile and reduces its result to whether a catalogue came back; the loaded
// data is dropped, since these tests look only at success and at the reported faults. Taking
// data() from kCatalogueFile throws its length away, so that constant has to be null-terminated
// and live for the whole run.
template <class Catalogue> NamedLoader LoaderOf(const char* name, const char* goodFixture) {
    return {name,
            [](const std::filesystem::path& dir, const std::string& file, std::vector<std::string>* out) {
                return Catalogue::LoadFile(dir, file, out).has_value();
            },
            goodFixture, Catalogue::kCatalogueFile.data()};
}

// The order matters: the fault table in EveryFaultIsReportedOnceWithFileAndEntry picks its loader
// by position, 0 for girls, 1 for make-up and 2 for jewelry. Add new catalogues at the end, or
// renumber that table.
std::vector<NamedLoader> Loaders() {
    return {
        LoaderOf<GirlsData>("GirlsData", "girls_ok.json"),
        LoaderOf<MakeUpData>("MakeUpData", "makeup_ok.json"),
        LoaderOf<JewelryData>("JewelryData", "jewelry_ok.json"),
    };
}

// Keeps the expected fault lines of damaged files off the console. LogCapture still receives them
// while the console is off, which the log counts below rely on. The CatalogueContent tests do not
// use this fixture, so faults in the real catalogues stay visible.
class CatalogueFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    // Switches the console on whatever its state was before SetUp.
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(CatalogueFile, UnreadableFilesGiveOneLineNamingTheFile) {
    struct Case {
        const char* file;
        const char* line;
    };
    // These are only the beginnings of the expected lines, because the rest of the text varies,
    // such as the parser's own message after "not valid JSON: ".
    const Case cases[] = {
        {"absent.json", "absent.json: cannot open "},
        {"broken.json", "broken.json: not valid JSON: "},
        {"not_an_object.json", "not_an_object.json: expected one object, found a list"},
    };
    for (const NamedLoader& loader : Loaders()) {
        for (const Case& c : cases) {
            // A new capture for each pair of loader and file, so the count below cannot include
            // lines from an earlier pass.
            engine::LogCapture log;
            std::vector<std::string> faults;
            EXPECT_FALSE(loader.load(test::CatalogueFixtures(), c.file, &faults))
                << loader.name << " " << c.file;
            // Has to stop the test on failure, because the next check reads faults[0].
            ASSERT_EQ(faults.size(), 1u) << loader.name << " " << c.file;
            // rfind with start 0 can match only at the very beginning, so this is a "starts with"
            // test: a line holding the text further in gives npos and fails.
            EXPECT_EQ(faults[0].rfind(c.line, 0), 0u) << faults[0];
            EXPECT_EQ(log.Count(c.line), 1u) << loader.name << " " << c.file;
        }
    }
}

// The file is valid JSON with an object at the top, so only the field checks can reject it. One
// fault of each kind is looked for, a field the princess catalogue does not know and one it
// misses; further faults are allowed.
TEST_F(CatalogueFile, AnotherCataloguesFileIsReportedFieldByField) {
    // Loading the make-up file as the princess catalogue must not pass silently.
    std::vector<std::string> faults;
    EXPECT_FALSE(GirlsData::LoadFile(test::CatalogueFixtures(), "makeup_ok.json", &faults).has_value());
    EXPECT_NE(std::find(faults.begin(), faults.end(), "makeup_ok.json: unknown field \"lips\""), faults.end())
        << ::testing::PrintToString(faults);
    EXPECT_NE(std::find(faults.begin(), faults.end(), "makeup_ok.json: dresses: missing field"),
              faults.end());
}

TEST_F(CatalogueFile, GoodFixturesLoadWithoutALogLine) {
    // One capture spans all three loads, so a line logged by any of them fails the check after the
    // loop.
    engine::LogCapture log;
    for (const NamedLoader& loader : Loaders()) {
        std::vector<std::string> faults;
        EXPECT_TRUE(loader.load(test::CatalogueFixtures(), loader.goodFixture, &faults))
            << loader.name << ": " << ::testing::PrintToString(faults);
    }
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

// The fault list must match the table exactly, in any order: each expected line is searched for,
// and the equal sizes then rule out extras and repeats. The log is checked separately, since each
// fault goes both to the caller's list and to the log.
TEST_F(CatalogueFile, EveryFaultIsReportedOnceWithFileAndEntry) {
    struct Case {
        std::size_t loader;
        const char* file;
        std::vector<std::string> faults;
    };
    // A misspelt required field yields two faults, the unknown name and the missing one: "dreses"
    // is reported along with "dresses". A suggestion appears only where a known name is close, so
    // "colour" gets "color" in eyeShadowColors but none in bags. Limits are tested just past the
    // edge: one shoe where two are needed, two tiaraPieces where three are. "mainStonePatters" is
    // the spelling the loader accepts, so the file's "mainStonePatterns" counts as unknown.
    const Case cases[] = {
        {0,
         "girls_faults.json",
         {
             "girls_faults.json: unknown field \"dreses\" (did you mean \"dresses\"?)",
             "girls_faults.json: dresses: missing field",
             "girls_faults.json: characters[0].defaultEyeLash.type: unknown eyelash type 5 (0 = Type1, 1 = "
             "Type2)",
             "girls_faults.json: characters[0].defaultBlush: colour [1,0.5,2,1] has a channel outside 0..1",
             "girls_faults.json: characters[0].defaultShoes.unlocked: missing field",
             "girls_faults.json: characters[0].skin: unknown field \"legz\" (did you mean \"legs\"?)",
             "girls_faults.json: characters[0].skin.legs: missing field",
             "girls_faults.json: hairs[1].sprite: picture art/wardrobe/hair_01.svg not found",
             "girls_faults.json: shoes[0].unlocked: expected true or false, found text \"yes\"",
             "girls_faults.json: shoes: 1 entry, the game needs at least 2 (the contest's rival draw)",
             "girls_faults.json: socks[0].sprite: picture is empty; every item needs one",
             "girls_faults.json: bags[0]: unknown field \"colour\"",
             "girls_faults.json: bags[1].sprite: picture ../girls_ok.json must be a path inside the content "
             "folder",
             "girls_faults.json: selectedGirlIndex: 5 is outside characters (1 princesses)",
         }},
        {1,
         "makeup_faults.json",
         {
             "makeup_faults.json: selectedGirlIndex: expected a whole number, found 1.5",
             "makeup_faults.json: lips[0].itemScrollSprite: picture art/lips/lip_0.svg not found",
             "makeup_faults.json: eyeLashes[0].type: expected a whole number, found text \"1\"",
             "makeup_faults.json: eyeShadowColors[0]: unknown field \"colour\" (did you mean \"color\"?)",
             "makeup_faults.json: eyeShadowColors[0].color: missing field",
             "makeup_faults.json: hairs: 1 entry, the game needs at least 2 (the contest's rival draw)",
             "makeup_faults.json: blushes[1].color: expected a colour [r, g, b, a], found a list",
         }},
        {2,
         "jewelry_faults.json",
         {
             "jewelry_faults.json: unknown field \"mainStonePatterns\" (did you mean \"mainStonePatters\"?)",
             "jewelry_faults.json: mainStonePatters: missing field",
             "jewelry_faults.json: necklacePieces[0].piece: template prefabs/jewelry/necklace_0.prefab.json "
             "not found",
             "jewelry_faults.json: mainStoneShapes[1].stoneTemplate: template is empty; every item needs one",
             "jewelry_faults.json: sideStones[0]: expected an object, found text \"art/item.svg\"",
             "jewelry_faults.json: baseColors: 0 entries, the game needs at least 1 (the workshop's menus)",
             "jewelry_faults.json: mainStoneColors[0].mainStoneColor: expected a colour [r, g, b, a], found "
             "text \"#ff0080\"",
             "jewelry_faults.json: tiaraPieces: 2 entries, the game needs at least 3 (the contest's rival "
             "draw reads it at a position drawn over braceletPieces)",
         }},
    };
    const std::vector<NamedLoader> loaders = Loaders();
    for (const Case& c : cases) {
        engine::LogCapture log;
        std::vector<std::string> faults;
        EXPECT_FALSE(loaders[c.loader].load(test::CatalogueFixtures(), c.file, &faults)) << c.file;
        for (const std::string& line : c.faults) {
            EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << "missing: " << line;
            EXPECT_EQ(log.Count(line), 1u) << "logged once: " << line;
        }
        EXPECT_EQ(faults.size(), c.faults.size()) << ::testing::PrintToString(faults);
    }
}

// Loading also checks that the pictures and templates named in a catalogue exist, so this fails
// when an art file is moved or removed, not only when the JSON is damaged.
TEST(CatalogueContent, TheGamesCataloguesLoadWithoutFaults) {
    for (const NamedLoader& loader : Loaders()) {
        std::vector<std::string> faults;
        EXPECT_TRUE(loader.load(test::RealContent(), loader.gameFile, &faults))
            << loader.name << ": " << ::testing::PrintToString(faults);
    }
}

TEST(CatalogueContent, WardrobeAndSalonAgreeOnHairsAndPrincesses) {
    // The dress-up room's clothes pass reads GirlsData.hairs at the salon's "Hair" position, so both
    // lists must hold the same styles at the same positions.
    const auto makeUp = MakeUpData::LoadFile(test::RealContent());
    const auto girls = GirlsData::LoadFile(test::RealContent());
    // Both results are dereferenced from here on, so a failed load has to end the test.
    ASSERT_TRUE(makeUp && girls);
    // The loop indexes both lists by one counter, so unequal lengths must stop the test before it
    // reads past the shorter one. Equal length alone is not enough: two swapped styles keep the
    // size and fail only in the sprite comparison, at both positions.
    ASSERT_EQ(girls->hairs.size(), makeUp->hairs.size());
    for (std::size_t i = 0; i < makeUp->hairs.size(); ++i)
        EXPECT_EQ(girls->hairs[i].sprite, makeUp->hairs[i].sprite) << "hairs[" << i << "]";
    ASSERT_EQ(girls->characters.size(), makeUp->characters.size());
    // Princesses are matched by their eye value alone; differences in their other fields do not
    // fail this test.
    for (std::size_t i = 0; i < girls->characters.size(); ++i)
        EXPECT_EQ(girls->characters[i].eye, makeUp->characters[i].eye) << "characters[" << i << "]";
}

} // namespace
} // namespace game
