// A wired call whose target has gone, tapped through the real input pipeline: the tap goes on with
// the calls that can still be made, and the button says once, naming itself, what it skipped.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <string>

namespace engine::testing {
namespace {

class WiredCallTest : public HeadlessTest {
protected:
    void SetUp() override {
        Start(1920, 1080, TIARA_TEST_FIXTURES "/engine/content");
        LoadReport report;
        auto scene = SceneFile::Load("scenes/DeadButton.scene.json", "DeadButton", report);
        ASSERT_TRUE(scene);
        for (const auto& f : report.faults)
            ADD_FAILURE() << f;
        engine->ReplaceActiveScene(std::move(scene));
        Frames();
    }
    /// Taps the node and says whether the button's live call (on the counter) ran.
    bool TapRunsTheLiveCall(const std::string& path) {
        Image* counter = Find("Canvas/Menu/Counter")->GetComponent<Image>();
        counter->fillAmount = 1;
        Tap(CenterOf(path));
        return counter->fillAmount == 0.25f;
    }
};

TEST_F(WiredCallTest, AButtonWhoseTargetIsGoneWarnsOnceNamingItselfAndGoesOn) {
    LogCapture log;
    EXPECT_TRUE(TapRunsTheLiveCall("Canvas/Menu/PlayButton"));
    EXPECT_EQ(Find("Canvas/Shop")->GetComponent<Image>()->fillAmount, 0.5f);
    EXPECT_EQ(log.Count("skipped"), 0u) << "nothing to say while every target is there";

    engine->Destroy(Find("Canvas/Shop"));
    Frames();
    EXPECT_TRUE(TapRunsTheLiveCall("Canvas/Menu/PlayButton"));
    EXPECT_TRUE(TapRunsTheLiveCall("Canvas/Menu/PlayButton"));
    EXPECT_EQ(log.Count("skipped"), 1u) << "once per call, not on every tap";
    EXPECT_TRUE(log.Contains("Canvas/Menu/PlayButton: skipped the wired call to Image.SetFillAmount: its "
                             "target \"Canvas/Shop\" is gone"));

    // A copy made at run time is a button of its own, and says so for itself.
    Node* copy = engine->Instantiate(*Find("Canvas/Menu/PlayButton"), Find("Canvas/Menu"));
    copy->SetName("CopyButton");
    copy->SetAnchoredPosition({0, -400});
    Frames();
    EXPECT_TRUE(TapRunsTheLiveCall("Canvas/Menu/CopyButton"));
    EXPECT_TRUE(TapRunsTheLiveCall("Canvas/Menu/CopyButton"));
    EXPECT_EQ(log.Count("skipped"), 2u);
    EXPECT_TRUE(log.Contains("Canvas/Menu/CopyButton: skipped the wired call to Image.SetFillAmount"));
}

} // namespace
} // namespace engine::testing
