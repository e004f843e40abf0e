// Faults that concern a catalogue file as a whole, the same for all three catalogues.
#include "engine/core/Log.h"
#include "game/jewelry/JewelryData.h"
#include "game/makeup/MakeUpData.h"
#include "game/princess/GirlsData.h"
#include "tests/game/princess/TempStore.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using Loader = std::function<bool(const std::string& file, std::vector<std::string>* faults)>;

// Pairs a loader with the name that failure messages print and that picks its good fixture.
struct NamedLoader {
    const char* name;
    Loader load;
};

// The three LoadFile functions return optionals of different types, so each is wrapped to answer
// just whether it loaded. The folder is captured by value because dir is gone once this function
// returns.
std::vector<NamedLoader> Loaders() {
    const auto dir = test::CatalogueFixtures();
    return {
        {"GirlsData",
         [dir](const std::string& f, auto* out) { return GirlsData::LoadFile(dir, f, out).has_value(); }},
        {"MakeUpData",
         [dir](const std::string& f, auto* out) { return MakeUpData::LoadFile(dir, f, out).has_value(); }},
        {"JewelryData",
         [dir](const std::string& f, auto* out) { return JewelryData::LoadFile(dir, f, out).has_value(); }},
    };
}

// The faults provoked here are logged as well, so the console is off while a test runs; LogCapture
// still sees the lines.
class CatalogueFile : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_F(CatalogueFile, UnreadableFilesGiveOneLineNamingTheFile) {
    struct Case {
        const char* file;
        const char* line;
    };
    // The first two lines are only beginnings, since what follows them depends on the path or on
    // the JSON parser.
    const Case cases[] = {
        {"absent.json", "absent.json: cannot open "},
        {"broken.json", "broken.json: not valid JSON: "},
        {"not_an_object.json", "not_an_object.json: expected one object, found a list"},
    };
    for (const NamedLoader& loader : Loaders()) {
        for (const Case& c : cases) {
            // A new capture for each load keeps the count below to the lines of this one loader
            // and file.
            engine::LogCapture log;
            std::vector<std::string> faults;
            EXPECT_FALSE(loader.load(c.file, &faults)) << loader.name << " " << c.file;
            ASSERT_EQ(faults.size(), 1u) << loader.name << " " << c.file;
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(faults[0].rfind(c.line, 0), 0u) << faults[0];
            EXPECT_EQ(log.Count(c.line), 1u) << loader.name << " " << c.file;
        }
    }
}

// "lips" is no field of the princess catalogue and "dresses" is absent from the make-up file, so
// the mix-up shows from both sides. The whole line is compared, so it must end without a suggested
// name.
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
    // One capture spans all three loads, so a line from any of them fails the check at the end.
    engine::LogCapture log;
    for (const NamedLoader& loader : Loaders()) {
        // The name is a plain character pointer; without the std::string, == would compare
        // addresses and not text.
        const std::string file = loader.name == std::string("GirlsData")    ? "girls_ok.json"
                                 : loader.name == std::string("MakeUpData") ? "makeup_ok.json"
                                                                            : "jewelry_ok.json";
        std::vector<std::string> faults;
        EXPECT_TRUE(loader.load(file, &faults)) << loader.name << ": " << ::testing::PrintToString(faults);
    }
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

} // namespace
} // namespace game
