// The photo through the whole game: the contest_photo play script runs headless in the real game,
// and the two photos it takes are read back from its save folder: valid PNG files of the canvas
// size, one numbered after the other, the first not written over.

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/ProcessState.h"
#include "game/contest/ContestPhoto.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

struct PngHeader {
    bool signature = false;
    std::uint32_t width = 0, height = 0;
};

PngHeader ReadHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> b{};
    in.read(reinterpret_cast<char*>(b.data()), b.size());
    PngHeader h;
    const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    h.signature = in.gcount() == 24 && std::equal(png, png + 8, b.begin()) &&
                  std::string(b.begin() + 12, b.begin() + 16) == "IHDR";
    const auto be = [&b](int at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
               std::uint32_t(b[at + 3]);
    };
    h.width = be(16);
    h.height = be(20);
    return h;
}

TEST(ContestPhotoInTheGame, TwoPhotosArePngFilesOfTheCanvasSize) {
    const fs::path dir =
        fs::temp_directory_path() / ("tiara-photo-" + std::to_string(std::random_device{}()));
    const fs::path script = fs::path(TIARA_CONTENT_DIR).parent_path() / "tests/scenarios/contest_photo.play";
    std::string error;
    auto options = app::ParseOptions({"--headless", "--fast", "--play", script.string(), "--data-dir",
                                      (dir / "save").string(), "--ads", "fail", "--seed", "3"},
                                     &error);
    ASSERT_TRUE(options) << error;
    int status = 0;
    {
        app::GameApp game(*options);
        status = game.Run();
    }
    engine::ProcessState::ResetAll();
    engine::Clock::Clear();
    EXPECT_EQ(status, 0);
    for (const char* name : {"princess-001.png", "princess-002.png"}) {
        SCOPED_TRACE(name);
        const PngHeader h = ReadHeader(dir / "save" / name);
        EXPECT_TRUE(h.signature);
        EXPECT_EQ(h.width, std::uint32_t(ContestPhoto::kWidth));
        EXPECT_EQ(h.height, std::uint32_t(ContestPhoto::kHeight));
        EXPECT_GT(fs::file_size(dir / "save" / name), 50'000u) << "a picture, not a blank";
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace game
