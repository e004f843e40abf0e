// What each frame draws: nothing when nothing changed, only the changed region on an output that
// keeps its last frame (and then exactly what a full redraw would show), the whole frame when forced,
// for a new scene, and on a window; drawn on demand, nothing until pixels are looked at, and then the
// very pixels a run that drew every frame shows.

#include "engine/render/FramePresenter.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine {
namespace {

class PartialRedraw : public testing::HeadlessTest {
protected:
    void SetUp() override { Start(1280, 720, TIARA_CONTENT_DIR); }
};

TEST_F(PartialRedraw, MatchesAFullRedrawWhileThingsMove) {
    LoadReport report;
    auto scene = SceneFile::Load("scenes/Gallery.scene.json", "Gallery", report);
    ASSERT_TRUE(scene);
    engine->ReplaceActiveScene(std::move(scene));
    Frames(3);
    SpriteCache::Get().WaitIdle();
    Frames(2);
    // A star glides along the bottom and now and then goes away: only pictures already made are
    // drawn, so a partial and a full redraw of the same moment must give the same pixels.
    Node* star = Find("Canvas/Animated");
    ASSERT_TRUE(star);
    for (int round = 0; round < 6; ++round) {
        const auto partialBefore = platform->Presenter().PartialFramesDrawn();
        star->SetAnchoredPosition(star->AnchoredPosition() + Vec2{-37, 5});
        star->SetActive(round % 3 != 2);
        Frames(1);
        EXPECT_GT(platform->Presenter().PartialFramesDrawn(), partialBefore) << "round " << round;
        Bitmap partial;
        ASSERT_TRUE(platform->ReadPixels(partial));
        platform->Presenter().ForceRedraw();
        platform->Draw();
        Bitmap full;
        ASSERT_TRUE(platform->ReadPixels(full));
        ASSERT_EQ(partial.pixels.size(), full.pixels.size());
        int worst = 0;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < full.pixels.size(); ++i) {
            if (partial.pixels[i] == full.pixels[i]) continue;
            ++differing;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((partial.pixels[i] >> shift) & 255) -
                                                 int((full.pixels[i] >> shift) & 255)));
        }
        EXPECT_EQ(differing, 0u) << "round " << round << " worst " << worst;
    }
}

TEST_F(PartialRedraw, ChangedRegionCoversOnlyWhatMoved) {
    DrawList a, b;
    a.viewport = b.viewport = {0, 0, 1280, 720};
    a.outputWidth = b.outputWidth = 1280;
    a.outputHeight = b.outputHeight = 720;
    DrawCommand still;
    still.kind = DrawKind::Rect;
    still.corners[0] = {0, 720};
    still.corners[1] = {0, 0};
    still.corners[2] = {1280, 0};
    still.corners[3] = {1280, 720};
    DrawCommand moving = still;
    moving.corners[0] = {100, 200};
    moving.corners[1] = {100, 100};
    moving.corners[2] = {200, 100};
    moving.corners[3] = {200, 200};
    a.commands = {still, moving};
    for (auto& c : moving.corners)
        c.x += 50;
    b.commands = {still, moving};
    const auto region = b.ChangedRegion(a);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->x, 98);
    EXPECT_EQ(region->y, 98);
    EXPECT_EQ(region->w, 154);
    EXPECT_EQ(region->h, 104);
    // A command gone (a particle that died) leaves a region where it was drawn.
    b.commands.pop_back();
    const auto gone = b.ChangedRegion(a);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->x, 98);
    EXPECT_EQ(gone->w, 104);
    // A change inside a masked group composes the group anew: a full redraw.
    DrawCommand begin = still, end = still;
    begin.kind = DrawKind::BeginMask;
    end.kind = DrawKind::EndMask;
    DrawList masked = a, maskedAfter = a;
    masked.commands = {begin, moving, end};
    for (auto& c : moving.corners)
        c.y += 10;
    maskedAfter.commands = {begin, moving, end};
    EXPECT_FALSE(maskedAfter.ChangedRegion(masked));
}

class FramePresenterTest : public testing::HeadlessTest {
protected:
    static std::string Boxes() {
        return testing::CanvasScene(
            R"({"name": "Left", "rect": {"pos": [-400, 0], "size": [200, 200]}, "components": [{"type": "Image", "sprite": "art/square.svg"}]},
               {"name": "Right", "rect": {"pos": [400, 0], "size": [200, 200]}, "components": [{"type": "Image", "color": [0, 0, 1, 1]}]})");
    }
    FramePresenter& Presenter() { return platform->Presenter(); }
    /// A point of the 1920 x 1080 output, from its centre, y up.
    std::uint32_t At(int x, int y) { return Pixel(960 + x, 540 - y); }

    /// The frames drawn, and those of them drawn in part, since the last call.
    std::pair<std::uint64_t, std::uint64_t> Drawn() {
        const std::pair<std::uint64_t, std::uint64_t> now{Presenter().FramesDrawn(),
                                                          Presenter().PartialFramesDrawn()};
        const auto since = std::make_pair(now.first - seen.first, now.second - seen.second);
        seen = now;
        return since;
    }
    std::pair<std::uint64_t, std::uint64_t> seen;
};

using Counts = std::pair<std::uint64_t, std::uint64_t>;

TEST_F(FramePresenterTest, OnlyAChangeIsDrawnAndOnlyItsRegionUnlessForcedOrNew) {
    LoadScene(Boxes());
    Frames();
    EXPECT_EQ(Drawn(), (Counts{1, 0})) << "a new scene's first frame is drawn whole";
    Frames();
    EXPECT_EQ(Drawn(), (Counts{0, 0})) << "nothing changed, nothing drawn";
    EXPECT_FALSE(Presenter().LastFrameDrawn());
    EXPECT_EQ(testing::Hex(At(400, 0)), "#0000ff") << "the frame before stays";

    Find("Canvas/Right")->SetAnchoredPosition({300, 0});
    Frames();
    EXPECT_EQ(Drawn(), (Counts{1, 1})) << "a move redraws its region only";
    EXPECT_EQ(testing::Hex(At(300, 0)), "#0000ff");
    EXPECT_EQ(testing::Hex(At(450, 0)), "#000000") << "where it was is cleared";

    Presenter().ForceRedraw();
    Frames();
    EXPECT_EQ(Drawn(), (Counts{1, 0})) << "a forced frame is drawn whole";

    LoadScene(testing::CanvasScene(""));
    Frames();
    EXPECT_EQ(Drawn(), (Counts{1, 0}));
    EXPECT_EQ(testing::Hex(At(-400, 0)), "#000000") << "nothing of the old scene is left";
}

TEST_F(FramePresenterTest, AWindowIsDrawnWholeEveryTime) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0); // also when the program is run by hand
    platform.reset();
    PlatformConfig config;
    config.width = 1920;
    config.height = 1080;
    config.spriteCacheDir = cacheDir.string();
    platform = CreatePlatform(config);
    ASSERT_TRUE(platform) << "the window backend did not start on SDL's dummy driver";
    ASSERT_FALSE(platform->IsHeadless());
    LoadScene(Boxes());
    Frames();
    Drawn();
    // A window shows a fresh buffer each frame, which holds nothing of the frame before.
    Find("Canvas/Right")->SetAnchoredPosition({300, 0});
    Frames();
    EXPECT_EQ(Drawn(), (Counts{1, 0}));
    EXPECT_EQ(testing::Hex(At(300, 0)), "#0000ff");
    EXPECT_EQ(testing::Hex(At(-400, 0)), "#ffffff") << "what did not move is drawn too";
}

/// The widget gallery with its own animation and sparkles, and more that changes every frame: a
/// button pulses (a new size each frame, which a frame drawn as it comes shows from a picture of
/// another size until the new one is made), the coin turns, the scroll view's content slides.
class OnDemand : public testing::HeadlessTest {
protected:
    void SetUp() override { Start(1280, 720, TIARA_CONTENT_DIR); }

    /// Plays the gallery from its start; at each frame in `shots` (counted from 1) the pixels a
    /// screenshot takes.
    std::vector<Bitmap> Play(bool onDemand, const std::vector<int>& shots) {
        Start(1280, 720, TIARA_CONTENT_DIR);
        Random::Seed(5);
        auto animation = AnimationSystem::Install(*engine);
        auto effects = ParticleEffectSystem::Install(*engine);
        platform->Presenter().SetDrawOnDemand(onDemand);
        LoadReport report;
        engine->ReplaceActiveScene(SceneFile::Load("scenes/Gallery.scene.json", "Gallery", report));
        std::vector<Bitmap> taken;
        for (int frame = 1; frame <= shots.back(); ++frame) {
            Find("Canvas/Buttons/Play")->SetSizeDelta({200.0f + 7 * frame, 120.0f + 3 * frame});
            Find("Canvas/Coin")->SetLocalRotation(11.0f * frame);
            Node* content = Find("Canvas/ScrollView/Content");
            content->SetAnchoredPosition(content->AnchoredPosition() + Vec2{0, 9});
            Frames();
            if (std::find(shots.begin(), shots.end(), frame) == shots.end()) continue;
            platform->DrawForPixels();
            Bitmap shot;
            EXPECT_TRUE(platform->ReadPixels(shot));
            taken.push_back(std::move(shot));
        }
        platform.reset();
        return taken;
    }
};

TEST_F(OnDemand, AScreenshotIsTheSameAsWhenEveryFrameIsDrawn) {
    const std::vector<int> shots = {2, 9, 30};
    const std::vector<Bitmap> everyFrame = Play(false, shots);
    const std::vector<Bitmap> onDemand = Play(true, shots);
    ASSERT_EQ(everyFrame.size(), shots.size());
    ASSERT_EQ(onDemand.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        ASSERT_EQ(onDemand[i].pixels.size(), everyFrame[i].pixels.size());
        std::size_t differing = 0;
        for (std::size_t p = 0; p < everyFrame[i].pixels.size(); ++p)
            differing += onDemand[i].pixels[p] != everyFrame[i].pixels[p];
        EXPECT_EQ(differing, 0u) << "frame " << shots[i];
    }
    EXPECT_NE(everyFrame[0].pixels, everyFrame[1].pixels) << "the gallery moves between the screenshots";
}

using OnDemandDrawing = testing::HeadlessTest; // over the fixture pictures

TEST_F(OnDemandDrawing, FramesAreBuiltForTapsButDrawnOnlyWhenPixelsAreRead) {
    platform->Presenter().SetDrawOnDemand(true);
    LoadScene(testing::CanvasScene(
        R"({"name": "Target", "rect": {"pos": [0, 0], "size": [200, 200]}, "components": [{"type": "Image", "sprite": "art/square.svg", "color": [0, 1, 0, 1]}]})"));
    Node* target = Find("Canvas/Target");
    for (int i = 0; i < 30; ++i) {
        target->SetAnchoredPosition({i * 20.0f, 0});
        Frames();
    }
    EXPECT_EQ(platform->Presenter().FramesDrawn(), 0u);
    EXPECT_FALSE(platform->Presenter().LastFrameDrawn());
    EXPECT_EQ(Input::Get().Raycast(CenterOf("Canvas/Target")), target) << "a tap hits what the frame shows";

    Bitmap shot;
    ASSERT_TRUE(platform->ReadPixels(shot));
    EXPECT_EQ(platform->Presenter().FramesDrawn(), 1u);
    const Vec2 at = CenterOf("Canvas/Target");
    EXPECT_EQ(testing::Hex(shot.pixels[static_cast<std::size_t>(at.y) * shot.width + static_cast<int>(at.x)]),
              "#00ff00")
        << "the pixels show where the last frame put it";
    ASSERT_TRUE(platform->ReadPixels(shot));
    EXPECT_EQ(platform->Presenter().FramesDrawn(), 1u) << "nothing was built since: nothing to draw again";
}

TEST_F(OnDemandDrawing, ASceneChangeLetsTheOldScenesTexturesGoThoughNothingIsDrawn) {
    SpriteCache::Get().SetReleaseUploadedPixels(true);
    platform->Presenter().SetDrawOnDemand(true);
    const std::string halves = testing::CanvasScene(
        R"({"name": "Halves", "rect": {"size": [400, 200]}, "components": [{"type": "Image", "sprite": "art/halves.svg"}]})");
    LoadScene(halves);
    Frames();
    EXPECT_EQ(testing::Hex(Pixel(860, 540)), "#ff0000");
    // Its pixels now live only in the texture; the next scene's first frame lets that go.
    LoadScene(testing::CanvasScene(""));
    Frames(3);
    const auto before = SpriteCache::Get().GetStats();
    LoadScene(halves);
    Frames();
    EXPECT_EQ(testing::Hex(Pixel(1060, 540)), "#0000ff");
    EXPECT_EQ(SpriteCache::Get().GetStats().diskHits, before.diskHits + 1)
        << "the texture went with its scene, so the pixels were read back";
    SpriteCache::Get().SetReleaseUploadedPixels(false);
}

} // namespace
} // namespace engine
