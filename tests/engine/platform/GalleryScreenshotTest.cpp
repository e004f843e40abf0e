// The widget gallery (content/scenes/Gallery.scene.json) drawn headless at 1280 x 720 and compared
// with tests/fixtures/platform/gallery_reference.png.
//
// To make a new reference after a deliberate change of the gallery or the renderer, run
//   TIARA_UPDATE_REFERENCE=1 SDL_VIDEODRIVER=dummy build/dev/bin/engine_tests --gtest_filter='Gallery*'
// look at the written file, and commit it.

#include "engine/platform/SdlDrawer.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <SDL_image.h>
#include <cmath>
#include <cstdlib>

namespace engine::testing {
namespace {

const char* kReference = TIARA_TEST_FIXTURES "/platform/gallery_reference.png";
// Mean difference per channel, out of 255: room for a font or rasteriser update, not for a
// missing widget (one button gone moves the mean by more than this).
constexpr double kTolerance = 1.5;

class GalleryTest : public HeadlessTest {
protected:
    void SetUp() override { Start(1280, 720, TIARA_CONTENT_DIR); }

    void LoadGallery() {
        LoadReport report;
        auto scene = SceneFile::Load("scenes/Gallery.scene.json", "Gallery", report);
        for (const auto& f : report.faults)
            ADD_FAILURE() << f;
        ASSERT_TRUE(scene);
        engine->ReplaceActiveScene(std::move(scene));
    }
};

double MeanDifference(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(int((a.pixels[i] >> shift) & 255) - int((b.pixels[i] >> shift) & 255));
    return sum / (a.pixels.size() * 3.0);
}

TEST_F(GalleryTest, MatchesTheReferenceScreenshot) {
    LogCapture log;
    LoadGallery();
    Frames(2);
    EXPECT_FALSE(log.Contains("Missing picture"));
    Bitmap shot;
    ASSERT_TRUE(platform->ReadPixels(shot));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    if (std::getenv("TIARA_UPDATE_REFERENCE")) {
        ASSERT_TRUE(platform->SaveScreenshot(kReference));
        GTEST_SKIP() << "wrote " << kReference;
    }
    SDL_Surface* loaded = IMG_Load(kReference);
    ASSERT_TRUE(loaded) << "no reference at " << kReference << " (see the top of this file)";
    Bitmap reference;
    ASSERT_TRUE(SdlDrawer::CopySurface(loaded, reference));
    SDL_FreeSurface(loaded);
    ASSERT_EQ(reference.width, shot.width);
    ASSERT_EQ(reference.height, shot.height);
    const double diff = MeanDifference(shot, reference);
    EXPECT_LE(diff, kTolerance);
    if (diff > kTolerance) {
        const auto out = std::filesystem::temp_directory_path() / "gallery_actual.png";
        platform->SaveScreenshot(out.string());
        ADD_FAILURE() << "the gallery differs from the reference by " << diff << " per channel; see " << out;
    }
}

TEST_F(GalleryTest, ComparisonNoticesAMissingWidget) {
    LoadGallery();
    Frames();
    Bitmap full;
    ASSERT_TRUE(platform->ReadPixels(full));
    Find("Canvas/ScrollView")->SetActive(false);
    Frames();
    Bitmap without;
    ASSERT_TRUE(platform->ReadPixels(without));
    EXPECT_GT(MeanDifference(full, without), kTolerance) << "the tolerance would hide a whole scroll view";
}

TEST_F(GalleryTest, ScrollViewInTheGalleryScrollsByTouch) {
    LoadGallery();
    Frames();
    auto* scroll = Find("Canvas/ScrollView")->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    const Vec2 at = CenterOf("Canvas/ScrollView/Content/Item1");
    Input::InjectPointerDown(at);
    Input::InjectPointerMove(at - Vec2{0, 300});
    Input::InjectPointerUp(at - Vec2{0, 300});
    Frames();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.9f);
    EXPECT_TRUE(platform->Presenter().LastFrameDrawn());
}

} // namespace
} // namespace engine::testing
