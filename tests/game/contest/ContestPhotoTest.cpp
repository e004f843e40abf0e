// The photo to keep: its numbered file that never writes over another, and the canvas's part of
// the screen at the canvas size.

#include "game/contest/ContestPhoto.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

class PhotoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tiara-photos-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Touch(const std::string& name) const { std::ofstream(dir / name) << "x"; }
    fs::path dir;
};

TEST_F(PhotoFolder, TheNextPhotoTakesTheNumberAfterTheHighest) {
    struct Case {
        std::vector<std::string> there;
        const char* next;
    };
    const Case cases[] = {
        {{}, "princess-001.png"},
        {{"princess-001.png", "princess-002.png"}, "princess-003.png"},
        {{"princess-007.png", "princess-002.png"}, "princess-008.png"},
        {{"princess-999.png"}, "princess-1000.png"},
        {{"holiday.png", "princess-abc.png", "princess-004.jpg", "princess-.png"}, "princess-001.png"},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(dir))
            fs::remove(entry.path());
        for (const std::string& name : c.there)
            Touch(name);
        EXPECT_EQ(ContestPhoto::NextFile(dir).filename(), c.next);
    }
    // A folder without photos yet, or none at all, starts at one.
    EXPECT_EQ(ContestPhoto::NextFile(dir / "missing").filename(), "princess-001.png");
}

TEST(CanvasPicture, TakesTheViewportAndScalesItToTheCanvasSize) {
    // A 6 x 4 screen with bars: the canvas is the 4 x 2 middle, red on its left half, blue on its right.
    engine::Bitmap screen;
    screen.width = 6;
    screen.height = 4;
    screen.pixels.assign(24, 0xff000000u);
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 4; ++x)
            screen.pixels[static_cast<std::size_t>(y * 6 + x)] = x <= 2 ? 0xffff0000u : 0xff0000ffu;
    const engine::Bitmap same = ContestPhoto::CanvasPicture(screen, {1, 1, 4, 2}, 4, 2);
    ASSERT_EQ(same.pixels.size(), 8u);
    EXPECT_EQ(same.pixels[0], 0xffff0000u);
    EXPECT_EQ(same.pixels[7], 0xff0000ffu);

    const engine::Bitmap big = ContestPhoto::CanvasPicture(screen, {1, 1, 4, 2}, 40, 20);
    ASSERT_EQ(big.width, 40);
    ASSERT_EQ(big.height, 20);
    EXPECT_EQ(big.pixels[0], 0xffff0000u) << "no bar at the left";
    EXPECT_EQ(big.pixels[19 * 40 + 39], 0xff0000ffu) << "no bar at the bottom right";
    const std::uint32_t middle = big.pixels[10 * 40 + 20];
    EXPECT_NE(middle, 0xffff0000u) << "the halves blend where they meet";
    EXPECT_EQ(middle >> 24, 0xffu);

    // An unknown viewport takes the whole screen; an empty screen gives nothing.
    EXPECT_EQ(ContestPhoto::CanvasPicture(screen, {}, 12, 8).pixels[0], 0xff000000u);
    EXPECT_TRUE(ContestPhoto::CanvasPicture(engine::Bitmap{}, {0, 0, 4, 2}, 10, 10).pixels.empty());
}

} // namespace
} // namespace game
