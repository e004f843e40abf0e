// A headless frame that redraws only what changed shows exactly what a full redraw would.

#include <gtest/gtest.h>

#include "tests/engine/platform/HeadlessFixture.h"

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
        const auto partialBefore = platform->PartialFramesDrawn();
        star->SetAnchoredPosition(star->AnchoredPosition() + Vec2{-37, 5});
        star->SetActive(round % 3 != 2);
        Frames(1);
        EXPECT_GT(platform->PartialFramesDrawn(), partialBefore) << "round " << round;
        Bitmap partial;
        ASSERT_TRUE(platform->ReadPixels(partial));
        platform->ForceRedraw();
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
                worst = std::max(worst, std::abs(int((partial.pixels[i] >> shift) & 255) - int((full.pixels[i] >> shift) & 255)));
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
    for (auto& c : moving.corners) c.x += 50;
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
    for (auto& c : moving.corners) c.y += 10;
    maskedAfter.commands = {begin, moving, end};
    EXPECT_FALSE(maskedAfter.ChangedRegion(masked));
}

} // namespace
} // namespace engine
