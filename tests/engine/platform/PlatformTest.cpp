// The platform contract: the camera, and what the headless backend reports and gives.

#include "engine/platform/headless/HeadlessAudioDevice.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <SDL.h>
#include <cstdlib>

namespace engine::testing {
namespace {

class PlatformTest : public HeadlessTest {};

TEST_F(PlatformTest, CameraRoundTripsThroughLetterboxing) {
    struct Case {
        int w, h;
    };
    // Two outputs are 16:9 already, one is wider and two are taller. A 1000 x 1000 output leaves a
    // viewport about 562 high, and 2400 x 1080 leaves one 1920 wide.
    for (const Case c :
         {Case{1920, 1080}, Case{1280, 720}, Case{1000, 1000}, Case{2400, 1080}, Case{768, 1024}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Camera cam;
        cam.SetOutputSize(c.w, c.h);
        // The cast keeps the division in floating point. A viewport in whole pixels misses 16:9
        // slightly, as 1000 / 562 = 1.779 does, hence the tolerance of 0.01.
        const float aspect = static_cast<float>(cam.Viewport().w) / cam.Viewport().h;
        EXPECT_NEAR(aspect, 16.0f / 9.0f, 0.01f);
        // The coordinates differ in size and sign, so an axis swapped or flipped in only one of
        // the two directions shows up.
        for (Vec2 world : {Vec2{0, 0}, Vec2{8.5f, -4.9f}, Vec2{-3.25f, 2}}) {
            const Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(world));
            EXPECT_NEAR(back.x, world.x, 1e-4);
            EXPECT_NEAR(back.y, world.y, 1e-4);
        }
        // The canvas corners land on the viewport's corners, and 10 world units fill its height.
        const Vec2 topLeft = cam.CanvasToScreen({0, 0}), bottomRight = cam.CanvasToScreen({1920, 1080});
        EXPECT_NEAR(topLeft.x, cam.Viewport().x, 0.5f);
        EXPECT_NEAR(topLeft.y, cam.Viewport().y, 0.5f);
        EXPECT_NEAR(bottomRight.y - topLeft.y, cam.Viewport().h, 0.5f);
        // World y points up from the centre of the view, so of the 10 units the top edge lies at
        // +5.
        EXPECT_NEAR(cam.WorldToScreen({0, 5}).y, topLeft.y, 0.5f);
        const Vec2 canvas = cam.ScreenToCanvas(cam.CanvasToScreen({300, 700}));
        EXPECT_NEAR(canvas.x, 300, 1e-2);
        EXPECT_NEAR(canvas.y, 700, 1e-2);
    }
}

TEST_F(PlatformTest, CanvasNodeMapsCanvasUnitsToWorldUnits) {
    LoadScene(CanvasScene(
        R"({"name": "Right", "rect": {"anchor": [1, 0.5], "pos": [-108, 0], "size": [10, 10]}})"));
    Node* canvas = Find("Canvas");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(canvas->SizeDelta(), (Vec2{1920, 1080}));
    const Vec2 w = Find("Canvas/Right")->WorldPosition();
    // The anchor is the middle of the canvas's right edge, 960 units from the centre. Moving 108
    // units back gives 852 / 108 = 7.889, the same as 960 / 108 - 1.
    EXPECT_NEAR(w.x, 960.0f / 108 - 1, 1e-4) << "108 canvas units make one world unit";
    EXPECT_NEAR(w.y, 0, 1e-4);
}

TEST_F(PlatformTest, HeadlessDefaultsTo1280x720) {
    // The fixture's platform goes before the next one is made, the order Start() keeps too. Width
    // and height are then left unset so that the defaults apply, while the cache folder stays the
    // test's own.
    platform.reset();
    PlatformConfig config;
    config.headless = true;
    config.spriteCacheDir = cacheDir.string();
    platform = CreatePlatform(config);
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->IsHeadless());
    EXPECT_EQ(platform->ScreenSize(), (Vec2{1280, 720}));
    // One frame runs before the main camera is asked for its output width.
    Frames();
    EXPECT_EQ(Camera::Main().OutputWidth(), 1280);
}

TEST_F(PlatformTest, HeadlessSoundRunsOnTheEngineClock) {
    std::unique_ptr<AudioDevice> device = platform->OpenAudioDevice();
    ASSERT_TRUE(device);
    EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(device.get()), nullptr)
        << "a headless run takes no sound card and plays on the engine's clock";
    // The clip is taken from the game's content, not from the fixture pictures. TearDown puts the
    // saved root back.
    Content::SetRoot(TIARA_CONTENT_DIR);
    double seconds = 0;
    EXPECT_EQ(device->LoadClip("sounds/ButtonClick.ogg", &seconds), ClipStatus::Ok);
    EXPECT_GT(device->Play("sounds/ButtonClick.ogg", 1, false), 0u);
    // Closing even SDL's silent driver costs a headless process most of its exit time.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no SDL audio device is opened headless";
}

TEST_F(PlatformTest, SpriteDiskCacheLivesUnderTheProgramsCacheFolder) {
    const char* previous = std::getenv("XDG_CACHE_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. After this,
    // previous only tells whether the variable was set and is not read through again.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_CACHE_HOME", cacheDir.string().c_str(), 1);
    struct Case {
        const char* folderName;
        std::string spriteCacheDir;
        std::filesystem::path expected;
    };
    // A sprite folder given in the config is used as it stands and wins over the program's folder
    // name. Without one, the path is built as XDG_CACHE_HOME / folder name / sprites.
    const Case cases[] = {
        {"tiara-atelier", "", cacheDir / "tiara-atelier" / "sprites"},
        {"tiara-atelier", "/elsewhere/sprites", "/elsewhere/sprites"},
        {"", "", ""}, // a program that names no folder keeps nothing on disk
    };
    for (const Case& c : cases) {
        platform.reset();
        PlatformConfig config;
        config.headless = true;
        config.folderName = c.folderName;
        config.spriteCacheDir = c.spriteCacheDir;
        platform = CreatePlatform(config);
        ASSERT_TRUE(platform);
        // The sprite cache is one shared object, so the folder that CreatePlatform gave it can be
        // read here without going through the platform.
        EXPECT_EQ(SpriteCache::Get().DiskFolder(), c.expected) << c.folderName << " " << c.spriteCacheDir;
    }
    if (previous)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

} // namespace
} // namespace engine::testing
