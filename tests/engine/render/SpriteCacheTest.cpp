// The sprite cache on real files: exact sizes, the disk cache between runs, the memory budget and
// the workers that prepare a scene's pictures.

#include "engine/render/SpriteCache.h"

#include "tests/engine/platform/HeadlessFixture.h"

namespace engine::testing {
namespace {

// Drives the shared sprite cache with real SVG files and reads its bitmaps and counters back. A
// picture is asked for by path and pixel size, and comes from memory, from the disk cache or from
// a new rasterisation; the tests tell these apart by comparing GetStats before and after a call.
// The cache outlives a single test, so counters are compared as differences and changed settings
// are put back. The second fixture turns the worker threads off, and queued pictures are then made
// on the calling thread.
class SpriteCacheTest : public HeadlessTest {};

TEST_F(SpriteCacheTest, PicturesAreMadeAtExactlyTheAskedSizeAndStretched) {
    auto& cache = SpriteCache::Get();
    auto b = cache.Acquire("art/circle.svg", 200, 100);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 200);
    EXPECT_EQ(b->height, 100);
    // The middle column and the middle row are probed three pixels in from the edge. A circle that
    // kept its shape would be 100 wide, from x = 50 to 150, and would leave x = 3 empty.
    EXPECT_GT(b->AlphaAt(100, 3), 200) << "the circle becomes an ellipse touching the top";
    EXPECT_GT(b->AlphaAt(3, 50), 200) << "and the left";
    EXPECT_LT(b->AlphaAt(3, 3), 10) << "with the corners empty";
    // This compares the handles, so an equal bitmap made a second time would fail.
    EXPECT_EQ(cache.Acquire("art/circle.svg", 200, 100), b) << "the second ask is a memory hit";
    Vec2 natural;
    ASSERT_TRUE(cache.NaturalSize("art/wide.svg", natural));
    EXPECT_EQ(natural, (Vec2{200, 100}));
    ASSERT_TRUE(cache.NaturalSize("art/halves.svg", natural)) << "a viewBox alone gives the size";
    EXPECT_EQ(natural, (Vec2{100, 100}));
}

TEST_F(SpriteCacheTest, DiskCacheServesTheNextRun) {
    auto& cache = SpriteCache::Get();
    auto first = cache.Acquire("art/halves.svg", 64, 32);
    ASSERT_TRUE(first);
    const auto before = cache.GetStats();
    // Only the memory copies go. The handle in first keeps its bitmap alive, so pixels and id can
    // still be compared below.
    cache.ClearMemory(); // as a new run would start
    auto second = cache.Acquire("art/halves.svg", 64, 32);
    ASSERT_TRUE(second);
    const auto after = cache.GetStats();
    EXPECT_EQ(after.diskHits, before.diskHits + 1);
    EXPECT_EQ(after.rasterised, before.rasterised);
    EXPECT_EQ(second->pixels, first->pixels);
    // An id belongs to one bitmap in memory and not to the picture's content, so the copy read
    // from disk gets its own.
    EXPECT_NE(second->id, first->id);
}

TEST_F(SpriteCacheTest, ADamagedDiskEntryIsMadeAgain) {
    auto& cache = SpriteCache::Get();
    ASSERT_TRUE(cache.Acquire("art/square.svg", 40, 40));
    cache.ClearMemory();
    // Each entry keeps its name but is cut to 20 bytes, so the cache finds a file and has to
    // notice that its content is unusable.
    for (const auto& entry : std::filesystem::directory_iterator(cacheDir))
        std::filesystem::resize_file(entry.path(), 20);
    const auto before = cache.GetStats();
    auto again = cache.Acquire("art/square.svg", 40, 40);
    ASSERT_TRUE(again);
    EXPECT_EQ(cache.GetStats().rasterised, before.rasterised + 1);
    EXPECT_EQ(again->AlphaAt(20, 20), 255);
}

TEST_F(SpriteCacheTest, MemoryBudgetDropsTheLeastRecentlyUsed) {
    auto& cache = SpriteCache::Get();
    // At four bytes a pixel this is 120000 bytes, room for exactly three pictures of 100 x 100.
    cache.SetMemoryBudget(3 * 100 * 100 * 4);
    auto a = cache.Acquire("art/square.svg", 100, 100);
    auto b = cache.Acquire("art/circle.svg", 100, 100);
    auto c = cache.Acquire("art/wide.svg", 100, 100);
    cache.Acquire("art/square.svg", 100, 100); // a is used again, so b is now the oldest
    const auto before = cache.GetStats();
    // A fourth picture would bring the total to 160000 bytes, so one has to go. From oldest to
    // newest the order is b, c, a.
    cache.Acquire("art/halves.svg", 100, 100);
    EXPECT_LE(cache.MemoryBytes(), 3u * 100 * 100 * 4);
    // The kept pictures are asked for first, because reading b back overfills the budget again and
    // pushes out another picture.
    EXPECT_EQ(cache.Acquire("art/square.svg", 100, 100), a);
    EXPECT_EQ(cache.Acquire("art/wide.svg", 100, 100), c);
    EXPECT_EQ(cache.GetStats().diskHits, before.diskHits) << "a and c stayed in memory";
    // The test still holds the old b, so the new bitmap cannot land at the same address and
    // compare equal by chance.
    EXPECT_NE(cache.Acquire("art/circle.svg", 100, 100), b) << "b was dropped and read back from disk";
    EXPECT_EQ(cache.GetStats().diskHits, before.diskHits + 1);
    // 256 MiB. The small budget would otherwise carry over into later tests.
    cache.SetMemoryBudget(256u << 20);
}

TEST_F(SpriteCacheTest, SceneLoadPreparesItsPicturesOnWorkers) {
    LoadScene(CanvasScene(R"(
        {"name": "A", "rect": {"size": [321, 123]}, "components": [{"type": "Image", "sprite": "art/square.svg"}]},
        {"name": "B", "rect": {"size": [77, 55]}, "components": [{"type": "Image", "sprite": "art/circle.svg"}]})"));
    std::vector<SpriteRequest> wanted;
    // No frame has run yet: the list comes from the scene's rectangles, in scene order.
    platform->Presenter().Renderer().CollectSprites(engine->ActiveScene(), wanted);
    ASSERT_EQ(wanted.size(), 2u);
    EXPECT_EQ(wanted[0].path, "art/square.svg");
    EXPECT_EQ(wanted[0].width, 321);
    EXPECT_EQ(wanted[0].height, 123);
    const auto before = SpriteCache::Get().GetStats();
    Frames();
    SpriteCache::Get().WaitIdle();
    const auto after = SpriteCache::Get().GetStats();
    EXPECT_EQ(after.rasterised - before.rasterised, 2u) << "made once each, by the prewarm";
    EXPECT_GT(after.memoryHits, before.memoryHits) << "the first frame found them ready";
}

TEST_F(SpriteCacheTest, SizeThatChangesEveryFrameShowsAStandInWhileTheExactOneIsMade) {
    auto& cache = SpriteCache::Get();
    auto base = cache.Acquire("art/square.svg", 100, 100);
    cache.BeginFrame();
    // First frame that asks for 103 x 103, so the nearest size at hand, 100 x 100, is returned.
    auto standIn = cache.AcquireOrNearest("art/square.svg", 103, 103);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->width, 100);
    // The size holds for a second frame: now the exact picture is made.
    cache.BeginFrame();
    // The result is not checked, since a worker may or may not be done by now; WaitIdle settles
    // that before the next frame.
    cache.AcquireOrNearest("art/square.svg", 103, 103);
    cache.WaitIdle();
    cache.BeginFrame();
    auto exact = cache.AcquireOrNearest("art/square.svg", 103, 103);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->width, 103);
    // With no size of the file to fall back on, the answer is null.
    EXPECT_EQ(cache.AcquireOrNearest("art/missing.svg", 10, 10), nullptr);
}

TEST_F(SpriteCacheTest, SizesPassedThroughInOneFrameEachAreNotMade) {
    auto& cache = SpriteCache::Get();
    cache.Acquire("art/square.svg", 100, 100);
    // Each size is asked for in one frame only, so none reaches the second frame that would have
    // it made.
    for (int size : {104, 108, 112, 116}) {
        cache.BeginFrame();
        auto shown = cache.AcquireOrNearest("art/square.svg", size, size);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->width, 100) << size;
    }
    cache.WaitIdle();
    cache.BeginFrame();
    // Had 108 been made on the way through, it would be found here and be 108 wide.
    EXPECT_EQ(cache.AcquireOrNearest("art/square.svg", 108, 108)->width, 100);
}

// Without threads (the web build) the workers' queue is worked off on the main thread.
class SpriteCacheOnOneThread : public SpriteCacheTest {
protected:
    void SetUp() override {
        SpriteCacheTest::SetUp();
        SpriteCache::Get().SetWorkerThreads(false);
    }
    // The frame budget is restored as well, because a test lowers it to 0.
    void TearDown() override {
        SpriteCache::Get().SetFrameBudget(0.008);
        SpriteCache::Get().SetWorkerThreads(true);
        SpriteCacheTest::TearDown();
    }
    // Counts rasterisations only; pictures read from disk do not show. The snapshot must be the
    // earlier one, as the difference is unsigned.
    static std::uint64_t Made(const SpriteCache::Stats& since) {
        return SpriteCache::Get().GetStats().rasterised - since.rasterised;
    }
};

TEST_F(SpriteCacheOnOneThread, QueuedPicturesAreMadeWithinTheFrameBudgetOrAtOnceWhenDrawn) {
    auto& cache = SpriteCache::Get();
    ASSERT_FALSE(cache.UsesWorkerThreads());
    cache.SetFrameBudget(0); // one picture a frame
    const auto before = cache.GetStats();
    cache.Prewarm({{"art/square.svg", 31, 31}, {"art/circle.svg", 32, 32}, {"art/wide.svg", 33, 33}});
    EXPECT_EQ(Made(before), 0u) << "the prewarm only queues";
    cache.BeginFrame();
    EXPECT_EQ(Made(before), 1u);
    // A draw that needs a queued picture makes it there, not waiting for a worker that never comes.
    auto wide = cache.Acquire("art/wide.svg", 33, 33);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 33);
    EXPECT_EQ(Made(before), 2u);
    // Wide must have left the queue when the draw made it, so this frame makes the last picture
    // and the count goes from 2 to 3.
    cache.BeginFrame();
    EXPECT_EQ(Made(before), 3u);
    EXPECT_EQ(cache.MakeQueued(1), 0) << "nothing is left";
    EXPECT_EQ(cache.Acquire("art/square.svg", 31, 31)->width, 31);
    EXPECT_EQ(Made(before), 3u) << "each was made once";
}

TEST_F(SpriteCacheOnOneThread, AStandInGivesWayToTheExactSizeAtTheNextFrameAndWaitIdleEmptiesTheQueue) {
    auto& cache = SpriteCache::Get();
    cache.Acquire("art/square.svg", 100, 100);
    // Frame 0 sees the new size, frame 1 sees it hold and queues it, and the BeginFrame after the
    // loop makes it.
    for (int frame = 0; frame < 2; ++frame) {
        cache.BeginFrame();
        EXPECT_EQ(cache.AcquireOrNearest("art/square.svg", 103, 103)->width, 100) << frame;
    }
    cache.BeginFrame();
    EXPECT_EQ(cache.AcquireOrNearest("art/square.svg", 103, 103)->width, 103);

    const auto before = cache.GetStats();
    // Two readable files and a missing one: the failure must leave the queue too, or WaitIdle
    // would have work left for good.
    cache.Prewarm({{"art/circle.svg", 50, 50}, {"art/halves.svg", 60, 60}, {"art/missing.svg", 5, 5}});
    cache.WaitIdle();
    EXPECT_EQ(Made(before), 2u);
    EXPECT_EQ(cache.GetStats().failures, before.failures + 1) << "the missing file is given up";
    EXPECT_EQ(cache.MakeQueued(1), 0);
}

} // namespace
} // namespace engine::testing
