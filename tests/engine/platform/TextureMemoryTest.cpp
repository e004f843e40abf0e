// Pictures on screen held once: with the cache set to release uploaded pixels, a drawn picture keeps
// its pixels only in its texture, gets them back from the disk cache when the texture is gone, and a
// scene change lets the old scene's textures go. Drawn by the real software renderer.

#include "engine/ui/Image.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <filesystem>
#include <vector>

namespace engine::testing {
namespace {

// The release setting lives in the shared sprite cache, which outlasts each test. It is switched
// on once the engine has started and off again before the base class clears up, so other fixtures
// do not inherit it.
class TextureMemoryTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SpriteCache::Get().SetReleaseUploadedPixels(true);
    }
    void TearDown() override {
        SpriteCache::Get().SetReleaseUploadedPixels(false);
        HeadlessTest::TearDown();
    }
    // Takes offsets from the screen's centre with y upward, as node positions are given. The base
    // fixture draws at 1920 x 1080, where a canvas unit is one pixel: At(-100, 0) reads (860, 540)
    // and At(0, 120) reads (960, 420).
    std::uint32_t At(int x, int y) { return Pixel(960 + x, 540 - y); }

    // The picture reaches 200 units to each side of the centre and 100 up and down, red on the
    // left and blue on the right.
    static std::string Halves() {
        return CanvasScene(
            R"({"name": "Halves", "rect": {"size": [400, 200]}, "components": [{"type": "Image", "sprite": "art/halves.svg"}]})");
    }
    // Tinted green and 150 units to each side, so it covers the centre and reaches higher than
    // Halves() does.
    static std::string Square() {
        return CanvasScene(
            R"({"name": "Square", "rect": {"size": [300, 300]}, "components": [{"type": "Image", "sprite": "art/square.svg", "color": [0, 1, 0, 1]}]})");
    }
};

TEST_F(TextureMemoryTest, ADrawnPictureKeepsItsPixelsOnlyInItsTexture) {
    LoadScene(Halves());
    Frames();
    EXPECT_EQ(Hex(At(-100, 0)), "#ff0000");
    EXPECT_EQ(Hex(At(100, 0)), "#0000ff");
    // Asks for the size the node is drawn at, to get the bitmap that was just uploaded.
    auto bitmap = SpriteCache::Get().Acquire("art/halves.svg", 400, 200);
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->pixels.empty()) << "the texture holds the pixels";
    EXPECT_EQ(bitmap->width, 400) << "the size stays known";
    EXPECT_EQ(SpriteCache::Get().MemoryBytes(), 0u) << "a released picture counts nothing against the budget";

    // Frames that change nothing else keep using the texture.
    Find("Canvas/Halves")->GetComponent<Image>()->color = {1, 1, 1, 0.5f};
    Frames();
    // Half-transparent red over black is 255 x 0.5 = 127.5, which rounds to 128, or 80 in hex.
    EXPECT_EQ(Hex(At(-100, 0)), "#800000");
}

TEST_F(TextureMemoryTest, AfterASceneChangeTheOldPicturesComeBackFromTheDiskCache) {
    LoadScene(Halves());
    Frames();
    LoadScene(Square());
    Frames(2);
    EXPECT_EQ(Hex(At(0, 0)), "#00ff00");
    // The counters keep running, so the test compares the difference across the reload and not
    // totals.
    const auto before = SpriteCache::Get().GetStats();

    LoadScene(Halves());
    Frames();
    EXPECT_EQ(Hex(At(-100, 0)), "#ff0000") << "the picture is drawn whole again";
    EXPECT_EQ(Hex(At(100, 0)), "#0000ff");
    // This point is 20 units above the top of Halves() but inside the square, so black shows that
    // the square has gone.
    EXPECT_EQ(Hex(At(0, 120)), "#000000");
    const auto after = SpriteCache::Get().GetStats();
    EXPECT_EQ(after.diskHits, before.diskHits + 1)
        << "its texture went with the scene, so its pixels were read back";
    // An unchanged count means that the SVG was not drawn anew; the pixels came from the disk
    // file.
    EXPECT_EQ(after.rasterised, before.rasterised);
}

TEST_F(TextureMemoryTest, AReleasedPictureGoesStraightFromItsDiskFileIntoItsNewTexture) {
    LoadScene(Halves());
    Frames();
    LoadScene(Square());
    Frames(2);
    // Held across the reload, so that the check further down can see whether the pixels passed
    // through this bitmap.
    auto bitmap = SpriteCache::Get().Acquire("art/halves.svg", 400, 200);
    ASSERT_TRUE(bitmap);
    // What a scene's load asks the workers for.
    SpriteCache::Get().Prewarm({{"art/halves.svg", 400, 200}});
    // Prewarm leaves its work to the workers; without the wait, the byte count could be read
    // before they are done.
    SpriteCache::Get().WaitIdle();
    EXPECT_EQ(SpriteCache::Get().MemoryBytes(), 0u) << "not read back ahead of its texture";
    LoadScene(Halves());
    Frames();
    EXPECT_EQ(Hex(At(-100, 0)), "#ff0000");
    EXPECT_EQ(Hex(At(100, 0)), "#0000ff");
    EXPECT_TRUE(bitmap->pixels.empty()) << "the pixels went into the texture only";
    EXPECT_EQ(SpriteCache::Get().MemoryBytes(), 0u);

    // A renderer that fills textures from pixels (a GPU's) has them read back ahead instead.
    LoadScene(Square());
    Frames(2);
    SpriteCache::Get().SetReadReleasedAhead(true);
    SpriteCache::Get().Prewarm({{"art/halves.svg", 400, 200}});
    SpriteCache::Get().WaitIdle();
    // Switched back before the check because the setting belongs to the shared cache.
    SpriteCache::Get().SetReadReleasedAhead(false);
    // Exactly one picture at four bytes a pixel, 320000 bytes. The square on screen adds nothing,
    // as its pixels were released into its texture.
    EXPECT_EQ(SpriteCache::Get().MemoryBytes(), 400u * 200u * 4u);
}

TEST_F(TextureMemoryTest, AReleasedPictureWhoseDiskFileWentIsMadeAgain) {
    LoadScene(Halves());
    Frames();
    LoadScene(Square());
    Frames(2);
    // Only the files go. The cache is not told, so it has to notice during the reload and make the
    // picture from its SVG again, which adds one to rasterised.
    std::filesystem::remove_all(SpriteCache::Get().DiskFolder());
    const auto before = SpriteCache::Get().GetStats();
    LoadScene(Halves());
    Frames();
    EXPECT_EQ(Hex(At(-100, 0)), "#ff0000") << "drawn whole all the same";
    EXPECT_EQ(Hex(At(100, 0)), "#0000ff");
    EXPECT_EQ(SpriteCache::Get().GetStats().rasterised, before.rasterised + 1);
}

TEST_F(TextureMemoryTest, PixelsAreCopiedIntoRowsAPitchApartFromWhereverThePictureHasThem) {
    auto& cache = SpriteCache::Get();
    // Has an id but did not come from the cache, so a copy can only use the pixels it holds
    // itself.
    Bitmap own;
    own.width = 3;
    own.height = 2;
    own.pixels = {1, 2, 3, 4, 5, 6};
    own.id = Bitmap::NextId();
    struct Case {
        const char* where;
        bool release, removeDiskFile;
    };
    for (const Case& c : {Case{"held", false, false}, Case{"released, from the disk cache", true, false},
                          Case{"released, its disk file gone", true, true}}) {
        SCOPED_TRACE(c.where);
        // Each round needs a new bitmap with its pixels in place; one left released by the round
        // before would make expected empty.
        cache.ClearMemory();
        auto picture = cache.Acquire("art/halves.svg", 40, 20);
        ASSERT_TRUE(picture);
        // Copied before the release below, which empties the picture's own vector.
        const std::vector<std::uint32_t> expected = picture->pixels;
        if (c.release) {
            ASSERT_TRUE(cache.ReleasePixels(*picture));
        }
        if (c.removeDiskFile) std::filesystem::remove_all(cache.DiskFolder());
        // Three pixels more than the picture's width of 40. CopyPixelsTo takes the pitch in bytes,
        // here 43 x 4 = 172.
        constexpr int kPitchPixels = 43;
        // The fill value marks what was not written, so a copy that runs past a row's 40 pixels is
        // noticed.
        std::vector<std::uint32_t> out(static_cast<std::size_t>(kPitchPixels) * 20, 0xDEADBEEFu);
        ASSERT_TRUE(cache.CopyPixelsTo(*picture, out.data(), kPitchPixels * 4));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(out[y * kPitchPixels + x], expected[y * 40 + x]) << x << "," << y;
            EXPECT_EQ(out[y * kPitchPixels + 40], 0xDEADBEEFu) << "the row's padding is left alone";
        }
        EXPECT_EQ(picture->pixels.size(), c.release ? 0u : 800u) << "a copy keeps nothing new";
    }
    std::vector<std::uint32_t> out(6);
    // Three pixels of four bytes make a pitch of 12, so the rows have no padding and the result
    // can be compared whole.
    ASSERT_TRUE(cache.CopyPixelsTo(own, out.data(), 12)) << "a bitmap made elsewhere";
    EXPECT_EQ(out, own.pixels);
}

TEST_F(TextureMemoryTest, WithoutADiskCachePicturesKeepTheirPixels) {
    // An empty path turns the disk cache off. Pixels that are released could then not be read
    // back, so the release setting must have no effect.
    SpriteCache::Get().SetDiskFolder({});
    LoadScene(Halves());
    Frames();
    auto bitmap = SpriteCache::Get().Acquire("art/halves.svg", 400, 200);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixels.size(), 400u * 200u) << "nothing to read them back from";
    LoadScene(Square());
    Frames();
    const auto before = SpriteCache::Get().GetStats();
    LoadScene(Halves());
    Frames();
    EXPECT_EQ(Hex(At(100, 0)), "#0000ff");
    EXPECT_EQ(SpriteCache::Get().GetStats().rasterised, before.rasterised)
        << "the kept pixels are uploaded again";
}

TEST_F(TextureMemoryTest, AMaskWhosePictureWasReleasedStillClipsToItsShape) {
    // The mask has to clip alike whether or not its own picture is drawn.
    for (const char* show : {"true", "false"}) {
        SCOPED_TRACE(std::string("showMaskGraphic ") + show);
        LoadScene(CanvasScene(std::string(R"(
            {"name": "Window", "rect": {"size": [400, 400]},
             "components": [{"type": "Image", "sprite": "art/circle.svg", "color": [0, 0, 1, 1]}, {"type": "Mask", "showMaskGraphic": )") +
                              show + R"(}],
             "children": [
                {"name": "Picture", "rect": {"size": [800, 800]}, "components": [{"type": "Image", "sprite": "art/square.svg", "color": [1, 0, 0, 1]}]}
             ]})"));
        Frames();
        // A second composite, made after the mask's picture may have gone into a texture.
        Find("Canvas/Window/Picture")->GetComponent<Image>()->color = {0, 1, 0, 1};
        Frames();
        EXPECT_EQ(Hex(At(0, 0)), "#00ff00") << "inside the circle";
        // The circle's radius is 200. The point (185, 185) is inside the 400-wide square but about
        // 262 from the centre, so only the circle's shape can clip it.
        EXPECT_EQ(Hex(At(185, 185)), "#000000") << "a corner of the mask's square lies outside the circle";
        // Outside the mask but inside the 800-wide child, so the child would show here if nothing
        // clipped it.
        EXPECT_EQ(Hex(At(300, 0)), "#000000");
    }
}

TEST_F(TextureMemoryTest, OnlyThisCachesPicturesAreReleasedAndOnlyWhenAsked) {
    auto& cache = SpriteCache::Get();
    Bitmap own;
    own.width = own.height = 2;
    own.pixels.assign(4, 0xFF00FF00u);
    own.id = Bitmap::NextId();
    EXPECT_FALSE(cache.ReleasePixels(own)) << "a bitmap made elsewhere";
    EXPECT_EQ(own.pixels.size(), 4u);

    // The setting counts when a picture is acquired. This one is made while it is off and keeps
    // its pixels even after the setting is on again.
    cache.SetReleaseUploadedPixels(false);
    auto kept = cache.Acquire("art/square.svg", 20, 20);
    ASSERT_TRUE(kept);
    cache.SetReleaseUploadedPixels(true);
    EXPECT_FALSE(cache.ReleasePixels(*kept)) << "made while the setting was off";
    EXPECT_EQ(kept->pixels.size(), 400u);

    auto released = cache.Acquire("art/circle.svg", 30, 30);
    ASSERT_TRUE(released);
    // Taken while the pixels are still held, so the release must lower it by 30 x 30 x 4 = 3600
    // bytes and the restore must bring it back to the same number.
    const std::size_t bytesBefore = cache.MemoryBytes();
    ASSERT_TRUE(cache.ReleasePixels(*released));
    EXPECT_TRUE(released->pixels.empty());
    EXPECT_EQ(cache.MemoryBytes(), bytesBefore - 30 * 30 * 4);
    EXPECT_EQ(released->AlphaAt(15, 15), 0) << "no pixels read as clear, not out of bounds";
    // Refills the same bitmap object, so whoever holds it sees all 900 pixels again without
    // acquiring it anew.
    ASSERT_TRUE(cache.RestorePixels(*released));
    EXPECT_EQ(released->pixels.size(), 900u);
    EXPECT_EQ(released->AlphaAt(15, 15), 255);
    EXPECT_EQ(cache.MemoryBytes(), bytesBefore);
}

} // namespace
} // namespace engine::testing
