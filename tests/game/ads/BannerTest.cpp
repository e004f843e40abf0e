// The demo banner takes the size and place the ad service asks for (a smart banner: the whole
// width, at the top), and the game's own scenes leave that band free, so it covers nothing a child
// needs to see or tap.

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DemoAdsSdk.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using test::ShellWorld;

/// A node's rectangle in canvas units: left, top (from the top edge, y down), right, bottom.
struct CanvasBox {
    float left, top, right, bottom;
};

CanvasBox BoxOf(const engine::Node& n) {
    engine::Vec2 c[4];
    n.WorldCorners(c);
    CanvasBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2& p : c) {
        const float x = 960 + p.x * 108, y = 540 - p.y * 108;
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    }
    return b;
}

DemoAdsSdk& Demo() {
    return static_cast<DemoAdsSdk&>(AdsSdk::Current());
}

TEST(DemoBanner, SpansTheWholeWidthAtTheRequestedEdge) {
    struct Case {
        BannerPosition position;
        float top;
    };
    for (const auto& [position, top] : {Case{BannerPosition::Top, 0}, Case{BannerPosition::Bottom, 980}}) {
        ShellWorld w;
        w.Boot("Workshop");
        w.Frame();
        DemoAdsSdk& sdk = Demo();
        const AdHandle banner = sdk.CreateBanner("b", BannerSize::Smart, position);
        sdk.Load(banner, AdRequest{});
        w.FramesUntil([&] {
            AdsSdk::Pump();
            return sdk.BannerVisible();
        });
        ASSERT_TRUE(sdk.BannerVisible());
        const CanvasBox box = BoxOf(*w.Path(std::string(DemoAdsSdk::kBannerName) + "/Strip"));
        EXPECT_NEAR(box.left, 0, 0.5);
        EXPECT_NEAR(box.right, 1920, 0.5);
        EXPECT_NEAR(box.top, top, 0.5);
        EXPECT_NEAR(box.bottom - box.top, DemoAdsSdk::kBannerHeight, 0.5);
    }
}

TEST(DemoBanner, AdServiceAsksForASmartBannerAtTheTop) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    ASSERT_TRUE(Demo().BannerVisible());
    const CanvasBox box = BoxOf(*w.Path(std::string(DemoAdsSdk::kBannerName) + "/Strip"));
    EXPECT_NEAR(box.top, 0, 0.5);
    EXPECT_NEAR(box.right - box.left, 1920, 0.5);
}

/// Everything drawn or tapped in a scene below the canvas, inactive panels included, that is not
/// a full-screen layer (backgrounds, dims, covers) and reaches into the banner's band.
void FindUnderBanner(const engine::Node& n, std::vector<std::string>& found) {
    const bool shows = n.GetComponent<engine::Button>() ||
                       (n.GetComponent<engine::Image>() && n.GetComponent<engine::Image>()->color.a > 0) ||
                       (n.GetComponent<engine::Text>() && !n.GetComponent<engine::Text>()->text.empty());
    if (n.HasRect() && shows) {
        const CanvasBox b = BoxOf(n);
        const bool fullScreen = b.right - b.left >= 1919 && b.bottom - b.top >= 1079;
        if (!fullScreen && b.top < DemoAdsSdk::kBannerHeight && b.bottom > 0)
            found.push_back(n.Path() + " (top " + std::to_string(static_cast<int>(b.top)) + ")");
    }
    for (const auto& child : n.Children())
        FindUnderBanner(*child, found);
}

TEST(DemoBanner, GameScenesLeaveItsBandFree) {
    test::TempStore store;
    const auto root = engine::Content::Root();
    engine::Content::SetRoot(test::RealContent());
    {
        engine::Engine engine;
        engine::SceneManager scenes(engine);
        // The banner is asked for in the splash and stays for every scene after it.
        for (const char* name : {"Splash", "HomeScene", "GirlChoose", "Map", "Loading"}) {
            ASSERT_FALSE(scenes.LoadSceneNow(name).has_value()) << name;
            std::vector<std::string> found;
            for (const auto& r : engine.ActiveScene().Roots())
                FindUnderBanner(*r, found);
            EXPECT_TRUE(found.empty()) << name << ": " << ::testing::PrintToString(found);
        }
    }
    engine::Content::SetRoot(root);
}

} // namespace
} // namespace game
