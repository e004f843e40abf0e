// Screenshots and references are written by the platform's own PNG writer: every pixel must read
// back exactly, through SDL_image, whatever the picture's shape, transparency or row stride.

#include "engine/platform/PngWriter.h"

#include "engine/platform/SdlDrawer.h"
#include "engine/render/Bitmap.h"

#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Decodes with SDL_image, so a mistake in the writer cannot be cancelled by a matching one in a
// reader. A file that does not load is recorded as a failure and gives a bitmap nothing was copied
// into; ASSERT cannot be used in a function that returns a value.
Bitmap ReadBack(const fs::path& file) {
    Bitmap out;
    SDL_Surface* s = IMG_Load(file.c_str());
    EXPECT_TRUE(s) << IMG_GetError();
    if (s) {
        EXPECT_TRUE(SdlDrawer::CopySurface(s, out));
        SDL_FreeSurface(s);
    }
    return out;
}

TEST(PngWriter, EveryPixelReadsBackAsItWasWritten) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tiara-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        int width, height;
        // Counted in pixels, not bytes: row y starts at index y * stride.
        std::size_t stride;
        bool transparent;
        int colourType; // 2: RGB, 6: RGBA
    };
    const Case cases[] = {
        {"opaque", 320, 180, 320, false, 2},
        {"with clear and half-clear pixels", 97, 61, 97, true, 6},
        {"one pixel", 1, 1, 1, false, 2},
        {"part of a wider picture", 40, 30, 64, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds whole rows of the wider picture: the last case has 64 x 30 = 1920 pixels, of which
        // 40 x 30 = 1200 go into the file.
        std::vector<std::uint32_t> pixels(c.stride * c.height);
        for (int y = 0; y < c.height; ++y)
            for (std::size_t x = 0; x < c.stride; ++x) {
                // Noise-like colours, so a swapped channel or a shifted row cannot go unseen.
                const std::uint32_t v = static_cast<std::uint32_t>(x * 2654435761u + y * 40503u);
                // Columns repeat clear, half-clear, opaque, so each transparent case holds all
                // three kinds.
                const std::uint32_t alpha =
                    c.transparent ? (x % 3 == 0 ? 0u : (x % 3 == 1 ? 128u : 255u)) : 255u;
                pixels[y * c.stride + x] = (alpha << 24) | (v & 0xffffff);
            }
        const fs::path file = dir / (std::string(c.name) + ".png");
        std::string error;
        ASSERT_TRUE(WritePng(pixels.data(), c.width, c.height, c.stride, file.string(), error)) << error;

        std::ifstream in(file, std::ios::binary);
        std::string head(26, '\0');
        in.read(head.data(), 26);
        // A PNG starts with 8 signature bytes, then the IHDR chunk: 4 for length, 4 for type, 4
        // for width, 4 for height and 1 for bit depth. That makes 25, so the colour type is the
        // byte at index 25 and 26 bytes are enough to read.
        EXPECT_EQ(head[25], c.colourType) << "an opaque picture needs no alpha channel";

        const Bitmap back = ReadBack(file);
        ASSERT_EQ(back.width, c.width);
        ASSERT_EQ(back.height, c.height);
        // Mismatches are counted, so a broken picture gives one failure and not thousands.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // The source steps by stride and the picture read back by width: in the last case
                // pixel (0, 1) is at index 64 here and 40 there.
                const std::uint32_t want = pixels[y * c.stride + x];
                const std::uint32_t got = back.pixels[static_cast<std::size_t>(y) * c.width + x];
                // A fully clear pixel's colour is nothing anyone sees.
                if ((want >> 24) == 0 ? (got >> 24) != 0 : got != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    fs::remove_all(dir);
}

TEST(PngWriter, SaysWhyAFileCannotBeWritten) {
    const std::uint32_t pixel = 0xff102030u;
    std::string error;
    EXPECT_FALSE(WritePng(&pixel, 1, 1, 1, "/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // The same error string is passed again, so the exact comparison below also shows that an old
    // message is replaced, not added to.
    EXPECT_FALSE(WritePng(&pixel, 0, 1, 1, "/tmp/never.png", error));
    EXPECT_EQ(error, "the picture is empty");
}

} // namespace
} // namespace engine
