// The UI tree drawn by the real software renderer, read back pixel by pixel. The output is
// 1920 x 1080, so one canvas unit is one pixel and the canvas centre is pixel (960, 540).

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <fstream>

namespace engine::testing {
namespace {

// Loads small scenes written as JSON, runs frames and compares single pixels of the output. Scenes
// place their nodes from the canvas centre with y up, and At turns such an offset into an output
// pixel with y down; its constants fit the 1920 x 1080 output only, so a test that starts another
// size reads through Pixel. Several tests then change a node and run Frames again, because the
// output follows the scene only when a frame is run. Hex serves exact colours, while Red, Green
// and Blue serve checks with a tolerance or a threshold.
class UiRendererTest : public HeadlessTest {
protected:
    /// The pixel at canvas offset (x right, y up) from the centre.
    std::uint32_t At(int x, int y) { return Pixel(960 + x, 540 - y); }
};

// Builds the JSON of one node. The image text goes in unescaped behind the component's type, so it
// must be a list of key and value pairs without a leading comma; left empty it gives a plain
// rectangle. The extra text lands behind the Image object inside the components array, so it has
// to start with its own comma.
std::string ImageNode(const std::string& name, const std::string& image, int w, int h, int x = 0, int y = 0,
                      const std::string& extra = "") {
    // The name Box with an empty image text and size 400 x 400 gives {"name": "Box", "rect":
    // {"pos": [0, 0], "size": [400, 400]}, "components": [{"type": "Image"}]}.
    return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(]}, "components": [{"type": "Image")" + (image.empty() ? "" : ", " + image) + "}" + extra +
           "]}";
}

TEST_F(UiRendererTest, TintColoursAWhitePicture) {
    LoadScene(
        CanvasScene(ImageNode("Box", R"("sprite": "art/square.svg", "color": [1, 0, 0, 1])", 400, 200)));
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#ff0000");
    // The rectangle reaches 200 to the right and 100 up, so this pixel lies ten inside its corner
    // and the next one ten outside its right edge.
    EXPECT_EQ(Hex(At(190, 90)), "#ff0000");
    EXPECT_EQ(Hex(At(210, 0)), "#000000") << "nothing outside the rectangle";
}

TEST_F(UiRendererTest, FillAmountShowsOnlyThatPartOfThePicture) {
    struct Case {
        const char* name;
        const char* fill;
        // canvas offsets of a pixel that must be drawn and one that must not (picture is 400 x 400)
        int inX, inY, outX, outY;
    };
    // The picture spans -200 to 200 on both axes. A quarter from the left covers x from -200 to
    // -100, so -180 is drawn and -80 is not. The radial fill starts at the top: a clockwise
    // quarter is the upper right quadrant, three quarters leave only the upper left one empty, and
    // a counter-clockwise quarter is that upper left one.
    const Case cases[] = {
        {"horizontal from the left", R"("fillMethod": 0, "fillAmount": 0.25, "fillOrigin": 0)", -180, 0, -80,
         0},
        {"horizontal from the right", R"("fillMethod": 0, "fillAmount": 0.25, "fillOrigin": 1)", 180, 0, 80,
         0},
        {"vertical from the bottom", R"("fillMethod": 1, "fillAmount": 0.25, "fillOrigin": 0)", 0, -180, 0,
         -80},
        {"vertical from the top", R"("fillMethod": 1, "fillAmount": 0.25, "fillOrigin": 1)", 0, 180, 0, 80},
        {"radial quarter, clockwise from the top", R"("fillMethod": 2, "fillAmount": 0.25)", 100, 100, -100,
         100},
        {"radial three quarters", R"("fillMethod": 2, "fillAmount": 0.75)", -100, -100, -100, 100},
        {"radial quarter, counter-clockwise",
         R"("fillMethod": 2, "fillAmount": 0.25, "fillClockwise": false)", -100, 100, 100, 100},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the same two checks.
        SCOPED_TRACE(c.name);
        LoadScene(CanvasScene(ImageNode(
            "Bar",
            std::string(R"("sprite": "art/square.svg", "color": [0, 1, 0, 1], "filled": true, )") + c.fill,
            400, 400)));
        Frames();
        EXPECT_EQ(Hex(At(c.inX, c.inY)), "#00ff00");
        EXPECT_EQ(Hex(At(c.outX, c.outY)), "#000000");
    }
}

TEST_F(UiRendererTest, PlainRectangleAndGroupAlphaMultiplyDown) {
    LoadScene(CanvasScene(R"(
        {"name": "Outer", "rect": {"size": [600, 600]}, "components": [{"type": "CanvasGroup", "alpha": 0.5}],
         "children": [
            {"name": "Half", "rect": {"pos": [-150, 0], "size": [200, 200]}, "components": [{"type": "Image"}]},
            {"name": "Inner", "rect": {"pos": [150, 0], "size": [200, 200]},
             "components": [{"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image"}]}
         ]})"));
    Frames();
    // 255 x 0.5 is 127.5 and 255 x 0.25 is 63.75; the tolerance of 2 takes up the rounding of each
    // blending step. Inner's group also dims the Image on its own node.
    EXPECT_NEAR(Red(At(-150, 0)), 128, 2) << "white at half alpha over black";
    EXPECT_NEAR(Red(At(150, 0)), 64, 2) << "two groups of one half each";
}

TEST_F(UiRendererTest, ChildrenDrawOverParentsAndLaterSiblingsOnTop) {
    LoadScene(CanvasScene(R"(
        {"name": "Parent", "rect": {"size": [400, 400]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}],
         "children": [
            {"name": "A", "rect": {"pos": [-50, 0], "size": [200, 200]}, "components": [{"type": "Image", "color": [0, 1, 0, 1]}]},
            {"name": "B", "rect": {"pos": [50, 0], "size": [200, 200]}, "components": [{"type": "Image", "color": [0, 0, 1, 1]}]}
         ]})"));
    Frames();
    // A spans x from -150 to 50 and B from -50 to 150. So -180 shows the parent alone, -120 shows
    // A alone, and at 0 both overlap.
    EXPECT_EQ(Hex(At(-180, 0)), "#ff0000");
    EXPECT_EQ(Hex(At(-120, 0)), "#00ff00");
    EXPECT_EQ(Hex(At(0, 0)), "#0000ff") << "B comes after A";
    // Moving B to the front of the list leaves A as the last sibling, so A is now drawn over it.
    Find("Canvas/Parent/B")->SetAsFirstSibling();
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#00ff00") << "sibling order decides";
}

// The canvas that must win is listed first, so drawing in scene order alone would put red over
// blue and fail. The pixel at x = 150 is past the blue edge at 100 and inside the red one at 200.
TEST_F(UiRendererTest, CanvasSortingOrderPutsALayerOnTop) {
    LoadScene(R"({"roots": [
        {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            {"name": "Blue", "rect": {"size": [200, 200]}, "components": [{"type": "Image", "color": [0, 0, 1, 1]}]}]},
        {"name": "Bottom", "components": [{"type": "Canvas"}], "children": [
            {"name": "Red", "rect": {"size": [400, 400]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]}
    ]})");
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#0000ff");
    EXPECT_EQ(Hex(At(150, 0)), "#ff0000");
}

TEST_F(UiRendererTest, MaskClipsChildrenToThePictureShape) {
    LoadScene(CanvasScene(R"(
        {"name": "Window", "rect": {"size": [400, 400]},
         "components": [{"type": "Image", "sprite": "art/circle.svg"}, {"type": "Mask", "showMaskGraphic": false}],
         "children": [
            {"name": "Picture", "rect": {"size": [800, 800]}, "components": [{"type": "Image", "sprite": "art/square.svg", "color": [1, 0, 0, 1]}]}
         ]})"));
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#ff0000") << "inside the circle";
    EXPECT_EQ(Hex(At(150, 0)), "#ff0000");
    // The circle's radius is 200, and (185, 185) is about 262 from the centre, though still inside
    // the 400 x 400 rectangle.
    EXPECT_EQ(Hex(At(185, 185)), "#000000") << "a corner of the mask's square lies outside the circle";
    // The child is 800 wide and reaches x = 400, so only the mask can keep this pixel black.
    EXPECT_EQ(Hex(At(300, 0)), "#000000") << "outside the mask altogether";

    // The composite is cached until what lies under the mask changes.
    Find("Canvas/Window/Picture")->GetComponent<Image>()->color = {0, 0, 1, 1};
    // The colour was written straight into a field, with no call that announces it, so the frame
    // has to find the change itself.
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#0000ff");
}

// The mask does not say showMaskGraphic here, so this also fixes the default as shown. Small
// covers y from 50 to 150, which leaves (0, -100) to the green circle alone.
TEST_F(UiRendererTest, MaskGraphicShowsUnderItsChildrenWhenAsked) {
    LoadScene(CanvasScene(R"(
        {"name": "Window", "rect": {"size": [400, 400]},
         "components": [{"type": "Image", "sprite": "art/circle.svg", "color": [0, 1, 0, 1]}, {"type": "Mask"}],
         "children": [
            {"name": "Small", "rect": {"pos": [0, 100], "size": [100, 100]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}
         ]})"));
    Frames();
    EXPECT_EQ(Hex(At(0, 100)), "#ff0000");
    EXPECT_EQ(Hex(At(0, -100)), "#00ff00");
}

TEST_F(UiRendererTest, RotationTurnsThePicture) {
    LoadScene(
        CanvasScene(ImageNode("Diamond", R"("sprite": "art/square.svg", "color": [1, 0, 0, 1])", 300, 300)));
    Find("Canvas/Diamond")->SetLocalRotation(45);
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#ff0000");
    // Half the diagonal of a 300 square is about 212, so the turned corner covers y = 200, where
    // the upright edge stops at 150.
    EXPECT_EQ(Hex(At(0, 200)), "#ff0000") << "a turned corner reaches past the upright edge";
    // (140, 140) lies about 198 from the centre along the diagonal, where the turned square now
    // has an edge at 150.
    EXPECT_EQ(Hex(At(140, 140)), "#000000") << "the upright corner is empty";
}

TEST_F(UiRendererTest, PreserveAspectKeepsThePictureShape) {
    LoadScene(
        CanvasScene(ImageNode("Wide", R"("sprite": "art/wide.svg", "preserveAspect": true)", 400, 400)));
    Frames();
    EXPECT_EQ(Hex(At(0, 0)), "#2040ff");
    // The 2:1 picture fits as 400 x 200, so it covers y from -100 to 100: y = 90 is inside and y =
    // 150 is above it.
    EXPECT_EQ(Hex(At(190, 90)), "#2040ff");
    EXPECT_EQ(Hex(At(0, 150)), "#000000") << "a 2:1 picture leaves the top of a square rectangle empty";
}

TEST_F(UiRendererTest, APicturesPixelSizeDoesNotDependOnWhereItStands) {
    // The same rectangle, 100.5 units wide, at three fractional places: rounding its corners would
    // make it 100 pixels wide at one and 101 at another, and rasterise the picture twice.
    std::string nodes;
    // With rounded corners, the box at 0 would run from 909.75 to 1010.25, which is 910 to 1010
    // and 100 pixels; the box at 200.3 would run from 1110.05 to 1210.55, which is 1110 to 1211
    // and 101 pixels. The text x serves both as the position and as a part of the name.
    for (const char* x : {"0", "200.3", "-200.6"})
        nodes +=
            std::string(nodes.empty() ? "" : ", ") + R"({"name": "Box)" + x + R"(", "rect": {"pos": [)" + x +
            R"(, 0], "size": [100.5, 60.5]}, "components": [{"type": "Image", "sprite": "art/circle.svg"}]})";
    LoadScene(CanvasScene(nodes));
    const auto before = SpriteCache::Get().GetStats();
    Frames();
    EXPECT_EQ(SpriteCache::Get().GetStats().rasterised, before.rasterised + 1) << "one size for all three";
}

TEST_F(UiRendererTest, PictureIsStretchedToItsRectangleWithoutPreserveAspect) {
    LoadScene(CanvasScene(ImageNode("Split", R"("sprite": "art/halves.svg")", 600, 200)));
    Frames();
    // The square picture would be 200 x 200 if it kept its shape and would leave x = -290 empty.
    // Stretched, its seam stays at x = 0, probed ten pixels to either side.
    EXPECT_EQ(Hex(At(-290, 90)), "#ff0000");
    EXPECT_EQ(Hex(At(-10, -90)), "#ff0000");
    EXPECT_EQ(Hex(At(10, 90)), "#0000ff");
    EXPECT_EQ(Hex(At(290, -90)), "#0000ff");
}

TEST_F(UiRendererTest, NonInteractableButtonIsTinted) {
    LoadScene(CanvasScene(R"(
        {"name": "On", "rect": {"pos": [-200, 0], "size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Off", "rect": {"pos": [200, 0], "size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]})"));
    Frames();
    EXPECT_EQ(Hex(At(-200, 0)), "#ffffff");
    EXPECT_LT(Red(At(200, 0)), 160) << "a disabled button reads as greyed out";
    // The lower bound keeps a button that is not drawn at all, and so black, from passing as
    // greyed out.
    EXPECT_GT(Red(At(200, 0)), 40);
}

TEST_F(UiRendererTest, TextIsDrawnInItsColourInsideItsRectangle) {
    LoadScene(CanvasScene(R"(
        {"name": "Title", "rect": {"size": [1200, 200]},
         "components": [{"type": "Text", "text": "HHHHHHHH", "fontSize": 150, "color": [1, 1, 0, 1]}]})"));
    Frames();
    Bitmap shot;
    ASSERT_TRUE(platform->ReadPixels(shot));
    // The limits start at the opposite ends, so the first match sets them all. With no match they
    // would still pass the four bounds below, and it is the yellow count that fails.
    int yellow = 0, minX = 1920, maxX = 0, minY = 1080, maxY = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t p = shot.pixels[y * shot.width + x];
            // The thresholds leave out the blended pixels at the edges of the letters.
            if (Red(p) > 200 && Green(p) > 200 && Blue(p) < 60) {
                ++yellow;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
            }
        }
    EXPECT_GT(yellow, 5000) << "the letters are drawn solid";
    // The 1200 x 200 rectangle around (960, 540) covers x from 360 to 1560 and y from 440 to 640.
    EXPECT_GE(minX, 360);
    EXPECT_LE(maxX, 1560);
    EXPECT_GE(minY, 440);
    EXPECT_LE(maxY, 640);
    EXPECT_GT(maxY - minY, 80) << "capital letters at 150 px are about 100 px tall";
}

TEST_F(UiRendererTest, OutlinedTextsAtManySizesAreAllDrawnOutlined) {
    // More sizes than fonts are kept, each outlined: fonts are let go while texts are drawn, and
    // every text still gets its fill over its outline.
    std::string texts;
    // Eight columns and five rows, with font sizes from 60 to 99. Text 9 is in column 1 and row 1,
    // at x = -670 and y = 200.
    for (int i = 0; i < 40; ++i)
        texts += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                 R"(", "rect": {"pos": [)" + std::to_string(-900 + (i % 8) * 230) + ", " +
                 std::to_string(400 - (i / 8) * 200) +
                 R"(], "size": [220, 180]}, "components": [{"type": "Text", "text": "H", "fontSize": )" +
                 std::to_string(60 + i) + R"(, "color": [1, 0, 0, 1], "outline": [0, 0, 1, 1]}]})";
    LoadScene(CanvasScene(texts));
    Frames();
    Bitmap shot;
    ASSERT_TRUE(platform->ReadPixels(shot));
    for (int i = 0; i < 40; ++i) {
        int red = 0, blue = 0;
        // The same grid in output pixels with y turned over: text 9 has its centre at (290, 340).
        const int cx = 960 - 900 + (i % 8) * 230, cy = 540 - 400 + (i / 8) * 200;
        for (int y = cy - 90; y < cy + 90; ++y)
            for (int x = cx - 110; x < cx + 110; ++x) {
                const std::uint32_t p = shot.pixels[y * shot.width + x];
                // Each comparison adds 0 or 1. Pixels where fill and outline blend count for
                // neither.
                red += Red(p) > 200 && Blue(p) < 60;
                blue += Blue(p) > 200 && Red(p) < 60;
            }
        EXPECT_GT(red, 200) << "the fill of text " << i;
        EXPECT_GT(blue, 50) << "the outline of text " << i;
    }
}

TEST_F(UiRendererTest, MissingPictureLogsOnceAndDrawsTheRest) {
    LogCapture log;
    LoadScene(CanvasScene(
        ImageNode("Ghost", R"("sprite": "art/square.svg")", 200, 200, -300) + "," +
        ImageNode("Shown", R"("sprite": "art/square.svg", "color": [0, 0, 1, 1])", 200, 200, 300)));
    // The path is changed after the load, so the missing file is first met while frames are run.
    Find("Canvas/Ghost")->GetComponent<Image>()->sprite.path = "art/nowhere.svg";
    Frames(3);
    EXPECT_EQ(log.Count("Missing picture art/nowhere.svg (node Canvas/Ghost)"), 1u);
    EXPECT_EQ(Hex(At(-300, 0)), "#000000");
    EXPECT_EQ(Hex(At(300, 0)), "#0000ff");

    // The second kind of failure has its own message. Shown drew well before, so a good picture
    // earlier on does not hide the error.
    Find("Canvas/Shown")->GetComponent<Image>()->sprite.path = "art/broken.svg";
    Frames(2);
    EXPECT_EQ(log.Count("Picture art/broken.svg could not be read (node Canvas/Shown)"), 1u);
}

TEST_F(UiRendererTest, UnchangedFrameIsNotDrawnAgain) {
    LoadScene(CanvasScene(ImageNode("Box", R"("sprite": "art/square.svg")", 200, 200)));
    Frames();
    EXPECT_TRUE(platform->Presenter().LastFrameDrawn());
    Frames();
    // Nothing in the scene changed between the two calls, so the presenter must skip the drawing.
    EXPECT_FALSE(platform->Presenter().LastFrameDrawn());
    EXPECT_EQ(Hex(At(0, 0)), "#ffffff") << "the previous frame stays";
    Find("Canvas/Box")->GetComponent<Image>()->color = {0, 1, 0, 1};
    Frames();
    EXPECT_TRUE(platform->Presenter().LastFrameDrawn());
    EXPECT_EQ(Hex(At(0, 0)), "#00ff00");
    // Nothing is left to draw, yet the frame has to be drawn, or the old box would stay in the
    // output.
    Find("Canvas/Box")->SetActive(false);
    Frames();
    EXPECT_TRUE(platform->Presenter().LastFrameDrawn());
    EXPECT_EQ(Hex(At(0, 0)), "#000000");
}

TEST_F(UiRendererTest, LetterboxBarsStayBlackAndTheCanvasFitsBetweenThem) {
    Start(1000, 1000);
    LoadScene(CanvasScene(
        R"({"name": "Fill", "rect": {"stretch": true}, "components": [{"type": "Image", "color": [1, 0, 1, 1]}]})"));
    Frames();
    // 16:9 in a square: 1000 x 562.5, centred, bars of about 219 pixels above and below.
    EXPECT_EQ(Hex(Pixel(500, 100)), "#000000");
    EXPECT_EQ(Hex(Pixel(500, 900)), "#000000");
    // The bars are (1000 - 562.5) / 2 = 218.75 high, so the canvas covers y from 218.75 to 781.25,
    // and both 225 and 770 lie just inside it.
    EXPECT_EQ(Hex(Pixel(500, 225)), "#ff00ff");
    EXPECT_EQ(Hex(Pixel(5, 770)), "#ff00ff");
}

TEST_F(UiRendererTest, ScreenshotIsAPngOfTheOutputSize) {
    Start(320, 180);
    LoadScene(CanvasScene(ImageNode("Box", "", 400, 400)));
    Frames();
    const auto file = cacheDir / "shot.png";
    std::filesystem::create_directories(cacheDir);
    ASSERT_TRUE(platform->SaveScreenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    // The string is filled to 24 characters beforehand, so a file that is too short fails the
    // comparison below and substr stays in range.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    // Reads four bytes, highest first. The cast to unsigned char matters because char may be
    // signed: the height 180 is the byte 0xB4, which would widen to 0xFFFFFFB4.
    auto be32 = [&](int at) {
        return (unsigned(static_cast<unsigned char>(head[at])) << 24) |
               (unsigned(static_cast<unsigned char>(head[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(head[at + 2])) << 8) |
               unsigned(static_cast<unsigned char>(head[at + 3]));
    };
    // A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk at four
    // bytes each, so the width is at 16 and the height at 20.
    EXPECT_EQ(be32(16), 320u);
    EXPECT_EQ(be32(20), 180u);
    LogCapture log;
    // A folder that does not exist is not created; the call returns false and logs the path.
    EXPECT_FALSE(platform->SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains("Screenshot /nonexistent-folder/shot.png could not be written"));
}

} // namespace
} // namespace engine::testing
