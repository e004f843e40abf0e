// What keeps a picture from freezing the game or filling the disk: the raster cap, the refusal of
// SVGs far heavier than any of the game's, and the disk cache's byte budget.

#include "engine/render/SpriteCache.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class SpriteCacheLimitsTest : public HeadlessTest {
protected:
    void TearDown() override {
        SpriteCache::Get().SetDiskBudget(64u << 20);
        SpriteCache::Get().SetRasterCap(0, 0);
        HeadlessTest::TearDown();
        std::error_code ec;
        if (!content.empty()) fs::remove_all(content, ec);
    }

    /// A content folder of its own with these files (path, text) and the fixture square.
    void StartWith(const std::vector<std::pair<std::string, std::string>>& files) {
        content = fs::temp_directory_path() / ("tiara-heavy-" + std::to_string(::getpid()));
        fs::create_directories(content / "art");
        fs::copy_file(TIARA_TEST_FIXTURES "/platform/art/square.svg", content / "art/square.svg");
        for (const auto& [path, text] : files)
            std::ofstream(content / path, std::ios::binary) << text;
        Start(1920, 1080, content);
    }

    static std::size_t FolderBytes(const fs::path& folder) {
        std::size_t total = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            total += static_cast<std::size_t>(entry.file_size());
        return total;
    }

    fs::path content;
};

TEST_F(SpriteCacheLimitsTest, APictureDrawnHugeIsMadeAtTheCapWithItsShape) {
    auto& cache = SpriteCache::Get();
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // The screen is 1920 x 1080: a side is at most 3840 pixels, a picture at most 4,147,200 pixels.
    const Case cases[] = {
        {400, 300, 400, 300},       // well inside: exactly as asked
        {100000, 100, 3840, 3},     // one side far over: scaled down to the side cap
        {100, 2000000000, 1, 3840}, // a size from a runaway transform
        {3000, 3000, 2036, 2036},   // both sides inside, the area over: scaled to the pixel cap
        {2147483647, 2147483647, 2036, 2036},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        int w = c.width, h = c.height;
        cache.CappedSize(w, h);
        EXPECT_EQ(w, c.expectedWidth);
        EXPECT_EQ(h, c.expectedHeight);
    }
    const auto started = std::chrono::steady_clock::now();
    auto huge = cache.Acquire("art/square.svg", 2000000000, 2000000000);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->width, 2036);
    EXPECT_EQ(huge->height, 2036);
    EXPECT_EQ(cache.Acquire("art/square.svg", 2000000000, 2000000000), huge) << "the capped size is kept";
    cache.SetRasterCap(64, 64 * 32);
    auto small = cache.Acquire("art/circle.svg", 1000, 500);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 64);
    EXPECT_EQ(small->height, 32);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST_F(SpriteCacheLimitsTest, AnSvgFarHeavierThanTheGamesIsRefusedWithOneLineAndOthersStillDraw) {
    std::string heavy = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
    for (std::size_t i = 0; i < SpriteCache::kMostSvgElements; ++i)
        heavy += R"(<rect x="1" y="1" width="2" height="2"/>)";
    heavy += "</svg>";
    const std::string big = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><!--)" +
                            std::string(SpriteCache::kMostSvgBytes, ' ') + "--></svg>";
    StartWith({{"art/heavy.svg", heavy}, {"art/big.svg", big}});
    LogCapture log;
    auto& cache = SpriteCache::Get();
    EXPECT_EQ(cache.Acquire("art/heavy.svg", 1920, 1080), nullptr);
    EXPECT_EQ(cache.Acquire("art/heavy.svg", 960, 540), nullptr);
    EXPECT_EQ(cache.AcquireOrNearest("art/big.svg", 100, 100), nullptr);
    EXPECT_EQ(log.Count("art/heavy.svg is too heavy to draw"), 1u);
    EXPECT_EQ(log.Count("art/big.svg is too heavy to draw"), 1u);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(cache.Acquire("art/square.svg", 50, 50));
}

TEST_F(SpriteCacheLimitsTest, AHeavyPictureIsMadeByAWorkerWhileTheFramesGoOn) {
    std::string heavy = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
    for (std::size_t i = 0; i <= SpriteCache::kHeavySvgElements; ++i)
        heavy += R"(<rect x="1" y="1" width="2" height="2"/>)";
    StartWith({{"art/heavy.svg", heavy + "</svg>"}});
    auto& cache = SpriteCache::Get();
    // A decoder as slow as a picture of 200,000 paths, that notes where it runs.
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> onMainThread{0};
    cache.SetDecoder([&](const std::string&, bool, int w, int h, Bitmap& out) {
        if (std::this_thread::get_id() == mainThread) ++onMainThread;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        out.width = w;
        out.height = h;
        out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xffffffffu);
        return true;
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(cache.Acquire("art/heavy.svg", 300, 200), nullptr) << "not ready: nothing drawn of it yet";
    EXPECT_EQ(cache.AcquireOrNearest("art/heavy.svg", 300, 200), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1200))
        << "the frame waited for the picture";
    cache.WaitIdle();
    auto ready = cache.Acquire("art/heavy.svg", 300, 200);
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->width, 300);
    EXPECT_EQ(onMainThread.load(), 0);
    // A picture of the game's own weight is still made at once, where it is asked for.
    EXPECT_TRUE(cache.Acquire("art/square.svg", 20, 20));
    EXPECT_EQ(onMainThread.load(), 1);
}

TEST_F(SpriteCacheLimitsTest, TheDiskCacheKeepsToItsBudgetDroppingTheLeastRecentlyUsed) {
    auto& cache = SpriteCache::Get();
    constexpr std::size_t kFile = 100 * 100 * 4 + 16; // one 100 x 100 picture on disk
    cache.SetDiskBudget(3 * kFile);
    const char* pictures[] = {"art/square.svg", "art/circle.svg", "art/wide.svg", "art/halves.svg"};
    for (const char* p : pictures)
        ASSERT_TRUE(cache.Acquire(p, 100, 100)) << p;
    EXPECT_LE(FolderBytes(cacheDir), 3 * kFile);
    EXPECT_EQ(cache.DiskBytes(), FolderBytes(cacheDir));

    // The square was first in and went first; reading the circle makes the wide one the oldest.
    cache.ClearMemory();
    auto before = cache.GetStats();
    ASSERT_TRUE(cache.Acquire("art/circle.svg", 100, 100));
    EXPECT_EQ(cache.GetStats().diskHits, before.diskHits + 1);
    ASSERT_TRUE(cache.Acquire("art/square.svg", 100, 100));
    EXPECT_EQ(cache.GetStats().rasterised, before.rasterised + 1) << "the square had gone from the disk";
    cache.ClearMemory();
    before = cache.GetStats();
    ASSERT_TRUE(cache.Acquire("art/circle.svg", 100, 100));
    ASSERT_TRUE(cache.Acquire("art/wide.svg", 100, 100));
    EXPECT_EQ(cache.GetStats().diskHits, before.diskHits + 1) << "the circle stayed, the wide one went";
    EXPECT_LE(FolderBytes(cacheDir), 3 * kFile);
}

TEST_F(SpriteCacheLimitsTest, AFolderLeftOverBudgetByEarlierRunsIsTrimmedWhenFirstUsed) {
    fs::create_directories(cacheDir);
    // 65 window sizes of earlier runs, oldest first.
    for (int i = 0; i < 65; ++i) {
        const fs::path old = cacheDir / ("0000000000000000_" + std::to_string(i) + "x1.px");
        std::ofstream(old, std::ios::binary) << std::string(64 * 1024, 'x');
        fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(65 - i));
    }
    auto& cache = SpriteCache::Get();
    cache.SetDiskBudget(1u << 20);
    ASSERT_TRUE(cache.Acquire("art/square.svg", 30, 30));
    EXPECT_LE(FolderBytes(cacheDir), 1u << 20);
    EXPECT_FALSE(fs::exists(cacheDir / "0000000000000000_0x1.px")) << "the oldest went first";
    EXPECT_TRUE(fs::exists(cacheDir / "0000000000000000_64x1.px")) << "the newest stayed";
}

} // namespace
} // namespace engine::testing
