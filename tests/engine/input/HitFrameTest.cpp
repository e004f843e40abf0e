// What a tap hits is decided by the walk that drew the frame: the fixture scene
// (tests/fixtures/engine/hits/Overlaps.scene.json) piles up the cases where a separate hit test
// could disagree with the picture (a later sibling on top, a canvas sorted above, a mask hiding
// part of a child, a turned bar, a text as target, a decoration and a group that let taps
// through, an inactive node), and every point of the screen is checked against what is seen there.

#include "engine/core/Engine.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace engine::testing {
namespace {

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(TIARA_TEST_FIXTURES "/engine/hits/") + name);
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HitFrameTest : public HeadlessTest {
protected:
    void LoadOverlaps() { LoadScene(FixtureText("Overlaps.scene.json")); }
    /// A canvas point (x right, y up from the centre) on the 1920 x 1080 output.
    static Vec2 P(float x, float y) { return {960 + x, 540 - y}; }
    std::string HitPath(Vec2 screen) const {
        Node* hit = Input::Get().Raycast(screen);
        return hit ? hit->Path() : "nothing";
    }
    /// Counts the clicks of the Button on `path`.
    int* CountClicks(const std::string& path) {
        auto counter = std::make_shared<int>(0);
        clickCounters.push_back(counter);
        Find(path)->GetComponent<Button>()->onClick.AddListener([counter] { ++*counter; });
        return counter.get();
    }
    std::vector<std::shared_ptr<int>> clickCounters;
};

TEST_F(HitFrameTest, WhatIsSeenAtAPointIsWhatATapThereReaches) {
    // Each colour of the fixture, and where a tap on it must land.
    const std::map<std::string, std::string> reaches = {
        {"#000000", "nothing"},       // the background, the letterbox bars, and Inside outside its mask
        {"#ff0000", "Canvas/Back"},   //
        {"#00ff00", "Canvas/Front"},  // a later sibling, over Back
        {"#808080", "Canvas/Back"},   // Glow is no raycast target: the tap goes to what lies under it
        {"#ff8000", "Canvas/Front"},  // Ghost's group does not block raycasts
        {"#0000ff", "Canvas/Window"}, //
        {"#ffff00", "Canvas/Window/Inside"}, // only where the mask shows it
        {"#00ffff", "Canvas/Turned"},        // turned by 30 degrees
        {"#4d004d", "Canvas/Label"},         // the plate behind the text takes no tap; the Text does
        {"#ffffff", "Canvas/Label"},         // the letters
        {"#ff00ff", "Overlay/Badge"},        // a canvas sorted above the scene, listed first in the file
    };
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1000, 1000}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Start(width, height);
        LoadOverlaps();
        Frames();
        Bitmap shot;
        ASSERT_TRUE(platform->ReadPixels(shot));
        auto colour = [&](int x, int y) {
            x = std::clamp(x, 0, shot.width - 1);
            y = std::clamp(y, 0, shot.height - 1);
            return Hex(shot.pixels[static_cast<std::size_t>(y) * shot.width + x]);
        };
        std::map<std::string, int> checked;
        for (int y = 3; y < shot.height; y += 6) {
            for (int x = 3; x < shot.width; x += 6) {
                const std::string seen = colour(x, y);
                // Edges are blended or rounded to whole pixels: only points inside one colour count.
                if (seen != colour(x - 2, y) || seen != colour(x + 2, y) || seen != colour(x, y - 2) ||
                    seen != colour(x, y + 2))
                    continue;
                const auto expected = reaches.find(seen);
                if (expected == reaches.end()) continue;
                ++checked[seen];
                ASSERT_EQ(HitPath({x + 0.5f, y + 0.5f}), expected->second)
                    << "at pixel " << x << ", " << y << " showing " << seen;
            }
        }
        for (const auto& [seen, path] : reaches)
            EXPECT_GT(checked[seen], 0) << "no point showed " << seen;
    }
    EXPECT_EQ(HitPath({500, 100}), "nothing") << "the bar above the canvas";
}

TEST_F(HitFrameTest, ANodeMovedAfterItsFrameWasDrawnIsHitWhereItWasDrawn) {
    LoadOverlaps();
    Frames();
    int* clicks = CountClicks("Canvas/Front");
    const Vec2 drawnAt = P(-420, 150), movedTo = P(-700, 150); // inside Front, and over Back only
    Find("Canvas/Front")->SetAnchoredPosition({-780, 100});
    EXPECT_EQ(Hex(Pixel(static_cast<int>(drawnAt.x), static_cast<int>(drawnAt.y))), "#00ff00");
    EXPECT_EQ(HitPath(drawnAt), "Canvas/Front") << "the picture on screen still shows it there";
    EXPECT_EQ(HitPath(movedTo), "Canvas/Back");
    Tap(drawnAt);
    EXPECT_EQ(*clicks, 1) << "the tap is routed against the frame that was drawn";
    // That frame drew it at its new place.
    EXPECT_EQ(Hex(Pixel(static_cast<int>(movedTo.x), static_cast<int>(movedTo.y))), "#00ff00");
    EXPECT_EQ(HitPath(drawnAt), "Canvas/Back");
    Tap(movedTo);
    EXPECT_EQ(*clicks, 2);
}

TEST_F(HitFrameTest, AnElementGoneSinceItsFrameWasDrawnIsPassedOver) {
    struct Case {
        const char* name;
        void (*make)(Node& badge);
    };
    const Case cases[] = {
        {"deactivated", [](Node& badge) { badge.SetActive(false); }},
        {"its parent deactivated", [](Node& badge) { badge.Parent()->SetActive(false); }},
        {"its picture disabled", [](Node& badge) { badge.GetComponent<Image>()->SetEnabled(false); }},
        {"destroyed", [](Node& badge) { Engine::Get().Destroy(&badge); }},
    };
    const Vec2 at = P(250, 100); // the badge, over the part of Inside that the mask shows
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOverlaps();
        Frames();
        ASSERT_EQ(HitPath(at), "Overlay/Badge");
        c.make(*Find("Overlay/Badge"));
        EXPECT_EQ(HitPath(at), "Canvas/Window/Inside");
    }
}

TEST_F(HitFrameTest, ATapBeforeAnyFrameShowsTheLoadedSceneReachesWhatItsFirstFrameWillShow) {
    LoadOverlaps();
    int* clicks = CountClicks("Canvas/Front");
    Tap(P(-500, 0)); // routed in step 3 of the scene's first frame, before it is drawn
    EXPECT_EQ(*clicks, 1);

    // The frame on screen shows the scene a load has just replaced: none of it can be hit any more.
    LoadScene(CanvasScene(R"({"name": "Other", "rect": {"pos": [-500, 0], "size": [100, 100]},
                              "components": [{"type": "Image"}, {"type": "Button"}]})"));
    int* otherClicks = CountClicks("Canvas/Other");
    EXPECT_EQ(HitPath(P(-500, 0)), "Canvas/Other");
    Tap(P(-500, 0));
    EXPECT_EQ(*otherClicks, 1);
}

TEST_F(HitFrameTest, HitsAreWalkedWithoutRasterisingAnyPicture) {
    LoadScene(CanvasScene(R"(
        {"name": "Picture", "rect": {"pos": [-300, 0], "size": [200, 200]}, "components": [{"type": "Image", "sprite": "art/square.svg"}]},
        {"name": "Missing", "rect": {"pos": [300, 0], "size": [200, 200]}, "components": [{"type": "Image", "sprite": "art/square.svg"}]})"));
    Find("Canvas/Missing")->GetComponent<Image>()->sprite.path = "art/nowhere.svg";
    SpriteCache::Get().ClearMemory();
    UiRenderer renderer;
    HitFrame hits;
    renderer.BuildHits(hits);
    EXPECT_EQ(SpriteCache::Get().MemoryBytes(), 0u) << "no picture was made";
    const Node* picture = hits.At(P(-300, 0));
    const Node* missing = hits.At(P(300, 0));
    EXPECT_EQ(picture, Find("Canvas/Picture"));
    EXPECT_EQ(missing, Find("Canvas/Missing"))
        << "a picture that cannot be found still leaves its place tappable";
}

} // namespace
} // namespace engine::testing
