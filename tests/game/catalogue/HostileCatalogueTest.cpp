// Catalogue files that would crash or mislead a reader that trusts them: a number beyond a double,
// nesting deep enough to overflow a stack, and file names from a scene that leave the content
// folder. Each is one fault naming file and field.
#include "engine/core/Log.h"
#include "game/catalogue/GirlsData.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/MakeUpData.h"
#include "tests/game/catalogue/TempStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

class HostileCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        dir = fs::temp_directory_path() / ("tiara-hostile-catalogue-" + std::to_string(::getpid()));
        fs::create_directories(dir / "catalogues");
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path, std::ios::binary) << text;
    }
    template <class Catalogue> std::vector<std::string> FaultsOf(const std::string& file) {
        std::vector<std::string> faults;
        EXPECT_FALSE(Catalogue::LoadFile(dir, file, &faults).has_value()) << file;
        return faults;
    }

    fs::path dir;
};

TEST_F(HostileCatalogue, AHugeNumberOrDeepNestingIsOneFaultNamingFileAndField) {
    Write("catalogues/girls.json", R"({"selectedGirlIndex": 1e999, "characters": []})");
    Write("catalogues/makeup.json",
          R"({"selectedGirlIndex": 0, "lipsticks": [{"unlocked": true, "x": -7e400}]})");
    std::string deep = R"({"characters": )";
    for (int i = 0; i < 10000; ++i)
        deep += "[";
    for (int i = 0; i < 10000; ++i)
        deep += "]";
    Write("catalogues/jewelry.json", deep + "}");

    EXPECT_EQ(
        FaultsOf<GirlsData>("catalogues/girls.json"),
        std::vector<std::string>{"catalogues/girls.json: selectedGirlIndex: the number 1e999 is too large"});
    EXPECT_EQ(
        FaultsOf<MakeUpData>("catalogues/makeup.json"),
        std::vector<std::string>{"catalogues/makeup.json: lipsticks[0].x: the number -7e400 is too large"});
    const auto faults = FaultsOf<JewelryData>("catalogues/jewelry.json");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("catalogues/jewelry.json: characters[0][0]", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find("nested deeper than 256 levels"), std::string::npos) << faults[0];
}

TEST_F(HostileCatalogue, AFileNameFromAScenePassesTheContentPathCheck) {
    // Outside files that exist and are JSON, so only the path check stands in the way.
    Write("outside.json", R"({"selectedGirlIndex": 0})");
    fs::create_directories(dir / "inside");
    const std::string escapes[] = {
        (dir / "outside.json").string(), // absolute
        "/etc/passwd",
        "../" + dir.filename().string() + "/outside.json",
        "inside/../../" + dir.filename().string() + "/outside.json",
        "inside\\..\\outside.json",
        "",
    };
    for (const std::string& name : escapes) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        const auto faults = FaultsOf<GirlsData>(name);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0], name + ": the catalogue " + name + " must be a path inside the content folder");
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // A folder is no catalogue either.
    const auto faults = FaultsOf<GirlsData>("inside");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("inside: cannot open ", 0), 0u) << faults[0];
}

} // namespace
} // namespace game
