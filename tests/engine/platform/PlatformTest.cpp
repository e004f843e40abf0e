// The platform contract: URL opening behind the parental gate, the camera, and what the headless
// backend reports.

#include "engine/platform/ParentalGate.h"
#include "engine/ui/Button.h"
#include "tests/engine/platform/HeadlessFixture.h"

namespace engine::testing {
namespace {

// Drives the platform from outside: addresses go in through OpenUrl, taps land on nodes found by
// path, and the outcome is read from the captured log, Gate() and the node tree. An accepted
// address waits behind the gate until its question is answered, so the gate tests run a frame
// between OpenUrl and the first tap to have the overlay in place. The remaining tests check the
// camera's mappings, canvas units against world units, and the output size used when none is
// given.
class PlatformTest : public HeadlessTest {};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/app", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"tel:123", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n; rm -rf ~", false},
        {" https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::IsAllowedUrl(c.url), c.allowed) << c.url;

    // The capture has to exist before OpenUrl runs, because the refusal is logged during that call
    // and no frame follows.
    LogCapture log;
    platform->OpenUrl("file:///etc/passwd");
    EXPECT_TRUE(log.Contains("Refusing to open URL \"file:///etc/passwd\": only http and https addresses are opened"));
    EXPECT_EQ(platform->Gate(), nullptr) << "a refused address never even asks the grown-up";
}

TEST_F(PlatformTest, UrlOpensOnlyAfterTheGateIsPassed) {
    LoadScene(CanvasScene(""));
    Frames();
    LogCapture log;
    platform->OpenUrl("https://example.org/rate");
    ParentalGate* gate = platform->Gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(log.Contains("Opening URL"));
    Frames();
    ASSERT_NE(Find("ParentalGate/Panel/Question"), nullptr);
    EXPECT_EQ(Find("ParentalGate/Panel/Question")->GetComponent<Text>()->text, gate->Question());
    // The gate itself tells which answer is right, so the test holds for whatever question it
    // asks.
    const int right = gate->CorrectIndex();
    // Tap sends down and up and then runs one frame; the address must be opened by the end of that
    // frame.
    Tap(CenterOf("ParentalGate/Panel/Answer" + std::to_string(right)));
    EXPECT_TRUE(log.Contains("Opening URL: https://example.org/rate"));
    Frames();
    EXPECT_EQ(platform->Gate(), nullptr);
    EXPECT_EQ(Find("ParentalGate"), nullptr) << "the overlay is gone";
}

TEST_F(PlatformTest, WrongAnswerOrCloseKeepsTheAddressShut) {
    LoadScene(CanvasScene(""));
    LogCapture log;
    platform->OpenUrl("https://example.org/a");
    // With three answers this is always a different valid index: a correct index of 2 gives (2 +
    // 1) % 3 = 0.
    const int wrong = (platform->Gate()->CorrectIndex() + 1) % 3;
    Frames();
    Tap(CenterOf("ParentalGate/Panel/Answer" + std::to_string(wrong)));
    EXPECT_EQ(platform->Gate(), nullptr);
    // The wrong answer has ended the first request, so this one gets a gate of its own, which is
    // then dismissed with Close instead.
    platform->OpenUrl("https://example.org/b");
    Frames();
    Tap(CenterOf("ParentalGate/Panel/Close"));
    Frames();
    EXPECT_FALSE(log.Contains("Opening URL"));
    EXPECT_EQ(log.Count("Parental gate not passed"), 2u);
}

TEST_F(PlatformTest, GateLiesOverEveryScene) {
    // The button fills the whole 1920 x 1080 canvas, so a tap that fell through the overlay at any
    // point would raise the click count.
    LoadScene(CanvasScene(R"({"name": "Play", "rect": {"size": [1920, 1080]}, "components": [{"type": "Image"}, {"type": "Button"}]})"));
    int clicks = 0;
    Find("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    platform->OpenUrl("https://example.org");
    Frames();
    Tap({50, 50});  // the dark backdrop
    Tap({960, 540}); // the panel
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(platform->Gate(), nullptr) << "taps around the question do not close it";
}

TEST_F(PlatformTest, CameraRoundTripsThroughLetterboxing) {
    struct Case {
        int w, h;
    };
    // The first two outputs are 16:9 already. 2400 x 1080 is too wide and needs bars at the sides;
    // 1000 x 1000 and 768 x 1024 are too tall, the largest 16:9 area in the latter being 768 x
    // 432. The aspect tolerance leaves room for whole-pixel viewports.
    for (const Case c : {Case{1920, 1080}, Case{1280, 720}, Case{1000, 1000}, Case{2400, 1080}, Case{768, 1024}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Camera cam;
        cam.SetOutputSize(c.w, c.h);
        const float aspect = static_cast<float>(cam.Viewport().w) / cam.Viewport().h;
        EXPECT_NEAR(aspect, 16.0f / 9.0f, 0.01f);
        // Half the view is about 8.89 by 5 world units, so the second point lies close to a
        // corner.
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
        // World y points up and screen y down, with the world origin in the middle: y = 5 is the
        // top edge.
        EXPECT_NEAR(cam.WorldToScreen({0, 5}).y, topLeft.y, 0.5f);
        const Vec2 canvas = cam.ScreenToCanvas(cam.CanvasToScreen({300, 700}));
        EXPECT_NEAR(canvas.x, 300, 1e-2);
        EXPECT_NEAR(canvas.y, 700, 1e-2);
    }
}

TEST_F(PlatformTest, CanvasNodeMapsCanvasUnitsToWorldUnits) {
    LoadScene(CanvasScene(R"({"name": "Right", "rect": {"anchor": [1, 0.5], "pos": [-108, 0], "size": [10, 10]}})"));
    Node* canvas = Find("Canvas");
    EXPECT_EQ(canvas->SizeDelta(), (Vec2{1920, 1080}));
    // The anchor puts the node at the right edge, 960 units from the centre, and the offset takes
    // it back by 108: 852 / 108 is about 7.89 world units.
    const Vec2 w = Find("Canvas/Right")->WorldPosition();
    EXPECT_NEAR(w.x, 960.0f / 108 - 1, 1e-4) << "108 canvas units make one world unit";
    EXPECT_NEAR(w.y, 0, 1e-4);
}

TEST_F(PlatformTest, HeadlessDefaultsTo1280x720) {
    // The fixture's platform goes first, then one is made with width and height left untouched, so
    // that the config's own defaults decide the size.
    platform.reset();
    PlatformConfig config;
    config.headless = true;
    config.spriteCacheDir = cacheDir.string();
    platform = CreatePlatform(config);
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->IsHeadless());
    EXPECT_EQ(platform->ScreenSize(), (Vec2{1280, 720}));
    Frames();
    EXPECT_EQ(Camera::Main().OutputWidth(), 1280);
}

} // namespace
} // namespace engine::testing
