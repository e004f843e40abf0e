// The ad service over the demo network: the start sequence with its bar, interstitials, the
// banner, rewarded videos, the loading overlay, and events reaching the game through the
// main-thread queue.

#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/ads/DemoAdsSdk.h"
#include "game/ads/MainThreadQueue.h"
#include "tests/game/shell/ShellWorld.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;

// Looks up the current SDK on each call, so it follows a switch made by UseDemo. The cast is
// unchecked: call it only while the demo network is the one in use.
DemoAdsSdk& Demo() {
    return static_cast<DemoAdsSdk&>(AdsSdk::Current());
}

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInOrderOnDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            queue.Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first means all hundred posts are in the queue before the checks, and that no other
    // thread is posting while the main thread drains.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread drains";
    EXPECT_EQ(queue.Drain(), 100u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
}

// The task posts itself again each time it runs. A drain that went on until the queue was empty
// would never return, so Drain has to stop at the tasks that were there when it began.
TEST(MainThreadQueue, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue queue;
    int depth = 0;
    std::function<void()> again = [&] {
        ++depth;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(queue.Pending(), 1u);
}

// --- start sequence ---------------------------------------------------------------------------

class StartSequence : public ::testing::Test {
protected:
    // The mode and the delay must be set before the boot, because the intro requests its ad soon
    // after it starts. The black background is switched off here so that a test finding it enabled
    // knows the sequence did it.
    void Begin(AdsMode mode, float loadDelay) {
        AdsSdk::UseDemo(mode);
        Demo().loadDelay = loadDelay;
        w.Boot("Intro");
        bar = w.Get<engine::Image>("Canvas/Bar");
        blackBg = w.Get<engine::Image>("Canvas/BlackBg");
        blackBg->SetEnabled(false);
    }
    ShellWorld w;
    // Both images belong to the Intro scene, so read them only while that scene is loaded.
    engine::Image* bar = nullptr;
    engine::Image* blackBg = nullptr;
};

TEST_F(StartSequence, AdLoadedAfterThreeSecondsSpeedsTheBarShowsItAndClosingLoadsSplash) {
    Begin(AdsMode::Demo, 2.5f); // requested 0.5 s after the start: loaded at 3 s
    w.Run(2.9);
    // The bar starts after 0.2 s, so at 2.9 s it stands at 2.7 / 12.5 = 0.216.
    EXPECT_NEAR(bar->fillAmount, (2.9 - 0.2) / 12.5, 0.01) << "linear over 12.5 s";
    EXPECT_FALSE(engine::FindFirst<StartInterstitial>()->adLoaded);
    w.Run(0.2);
    ASSERT_TRUE(engine::FindFirst<StartInterstitial>()->adLoaded);
    const float before = bar->fillAmount;
    w.Frame();
    EXPECT_NEAR(bar->fillAmount - before, 0.017f, 1e-5) << "after the speed-up, 0.017 a frame";
    engine::LogCapture log;
    // The bar is at about 0.23 here and gains 0.017 a frame, so it fills in under 50 frames. The
    // 200 is just a bound that keeps a failing test from running on.
    w.FramesUntil([&] { return Demo().Showing() != 0; }, 200);
    ASSERT_NE(Demo().Showing(), 0u);
    EXPECT_EQ(bar->fillAmount, 1.0f);
    EXPECT_TRUE(blackBg->Enabled());
    EXPECT_TRUE(log.Contains("START INTERSTITIAL PUSHTEN"));
    // The opened event waits in the main-thread queue, so its log line needs one more frame. The
    // scene must stay Intro for as long as the ad is open.
    w.Frame();
    EXPECT_TRUE(log.Contains("START INTERSTITIAL AD OPENED! Displayed i to"));
    EXPECT_EQ(w.SceneName(), "Intro");
    Demo().CloseShownAd();
    w.Frames(2);
    EXPECT_TRUE(log.Contains("VEC JE BIO POZVAN INTERSTITIAL, NE RADIM NISTA"));
    EXPECT_TRUE(log.Contains("START INTERSTITIAL AD CLOSED!!"));
    EXPECT_EQ(w.SceneName(), "Splash");
    EXPECT_FALSE(StartInterstitial::appStart);
    // FakeLoading ignores a pause until this flag is set. The start sequence sets it on its way
    // out, so the overlay is in use from Splash on.
    EXPECT_TRUE(FakeLoading::showFakeLoading);
}

TEST_F(StartSequence, AdThatNeverAnswersLetsTheBarRunItsFullTimeOut) {
    Begin(AdsMode::Off, 1.5f);
    engine::LogCapture log;
    const int frames = w.FramesUntil([&] { return w.SceneName() == "Splash"; }, 2000);
    // With no answer from the network nothing speeds the bar up: 0.2 s before it starts plus 12.5
    // s to fill makes 12.7 s.
    EXPECT_NEAR(frames * ShellWorld::kDt, 0.2 + 12.5, 0.1);
    EXPECT_TRUE(log.Contains("START INTERSTITIAL, AD NIJE LOADED UCITAJ SPLASH SCENU"));
    EXPECT_FALSE(StartInterstitial::appStart);
}

TEST_F(StartSequence, FailedLoadAlsoSpeedsUpAndGoesOnWithoutAnAd) {
    Begin(AdsMode::Fail, 1.5f);
    engine::LogCapture log;
    const int frames = w.FramesUntil([&] { return w.SceneName() == "Splash"; }, 2000);
    EXPECT_TRUE(log.Contains("START INTERSTITIAL AD FAILED TO LOAD"));
    // The load fails at 0.5 + 1.5 = 2 s. Even an empty bar then needs only 1 / 0.017, about 59
    // frames or 0.98 s, and 0.2 s is slack. The limit is thus about 3.2 s, against 12.7 s without
    // the speed-up.
    EXPECT_LT(frames * ShellWorld::kDt, 2.0 + 1.0 / 0.017 / 60 + 0.2);
    EXPECT_EQ(Demo().Showing(), 0u);
}

TEST_F(StartSequence, AdThatLoadedWhileAwayIsNotShownToTheReturningPlayer) {
    Begin(AdsMode::Demo, 1.5f);
    // The ad loads at 2 s and the bar speeds up, but half a second later it is only about two
    // thirds full. The ad is loaded and not yet shown, which is the moment this test needs.
    w.Run(2.5);
    ASSERT_TRUE(engine::FindFirst<StartInterstitial>()->adLoaded);
    engine::LogCapture log;
    w.engine->Pause();
    w.engine->Resume();
    EXPECT_FALSE(engine::FindFirst<StartInterstitial>()->adLoaded);
    EXPECT_TRUE(log.Contains("ONLY THE LOADED FLAG IS RESET"));
    // Had the flag survived the pause, a full bar would show the ad and the scene would wait in
    // Intro for it to be closed.
    w.FramesUntil([&] { return w.SceneName() == "Splash"; }, 2000);
    EXPECT_EQ(w.SceneName(), "Splash");
    EXPECT_TRUE(log.Contains("AD NIJE LOADED"));
}

// --- the service in a scene -------------------------------------------------------------------

class Service : public ::testing::Test {
protected:
    void SetUp() override {
        w.Boot("Workshop");
        w.Frame();
        ads = engine::FindFirst<AdsManager>();
        ASSERT_NE(ads, nullptr);
        ads->Initialize();
        // Long enough for the interstitial, the banner and the video requested by Initialize to
        // load, so each test starts with all three ready.
        w.Run(2.0);
    }
    ShellWorld w;
    AdsManager* ads = nullptr;
};

TEST_F(Service, EventsWaitInTheMainThreadQueueUntilTheFrameDrainsThem) {
    AdsSdk::UseDemo(AdsMode::Demo);
    // Fetched after UseDemo, so that it refers to the SDK that is current from then on.
    DemoAdsSdk& sdk = Demo();
    const AdHandle ad = sdk.CreateInterstitial("x");
    std::vector<AdEventType> seen;
    sdk.Subscribe(ad, [&](const AdEvent& e) { seen.push_back(e.type); });
    sdk.Load(ad, AdRequest{});
    w.Run(1.6);
    EXPECT_EQ(seen, std::vector<AdEventType>{AdEventType::Loaded});
    sdk.Show(ad);
    // Loaded arrived because Run drains the queue in its frames. No frame has run since Show, so
    // Opened is still pending until the test drains by hand.
    EXPECT_TRUE(seen.size() == 1u) << "opened waits for the queue";
    EXPECT_EQ(MainThreadQueue::Ads().Pending(), 1u);
    MainThreadQueue::Ads().Drain();
    EXPECT_EQ(seen.back(), AdEventType::Opened);
}

TEST_F(Service, InterstitialShowsPausesCloseButtonAfterFiveSecondsAndReloads) {
    ASSERT_TRUE(Demo().IsLoaded(ads->InterstitialHandle()));
    ads->ShowInterstitial();
    EXPECT_TRUE(w.engine->IsPaused());
    engine::Node* overlay = w.Path("DemoAdOverlay");
    ASSERT_NE(overlay, nullptr);
    // The overlay lives in the persistent scene, not in the scene being played.
    EXPECT_EQ(overlay->GetScene(), &w.engine->PersistentScene());
    EXPECT_NE(w.Path("DemoAdOverlay/Dim")->GetComponent<engine::Image>(), nullptr);
    // The engine is paused by the ad, yet the close button's countdown has to go on. 4.9 s and 5.1
    // s lie on either side of its five seconds.
    w.Run(4.9);
    EXPECT_FALSE(w.Path("DemoAdOverlay/Panel/ButtonClose")->ActiveSelf());
    w.Run(0.2);
    ASSERT_TRUE(w.Path("DemoAdOverlay/Panel/ButtonClose")->ActiveSelf());
    engine::LogCapture log;
    ShellWorld::Tap(w.Get<Button>("DemoAdOverlay/Panel/ButtonClose"));
    // The game resumes within the tap itself, while the closed event and the removal of the
    // overlay are checked after the next frame.
    EXPECT_FALSE(w.engine->IsPaused());
    w.Frame();
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    EXPECT_EQ(w.Path("DemoAdOverlay"), nullptr);
    w.Run(1.6);
    EXPECT_TRUE(Demo().IsLoaded(ads->InterstitialHandle())) << "the next one is requested on close";
}

TEST_F(Service, ShowInterstitialWithoutOneLoadedOnlyRequestsOne) {
    // Uses up the interstitial loaded in SetUp. The frame after closing delivers the closed event,
    // which requests the next one, so the second call comes while that one is still loading.
    ads->ShowInterstitial();
    Demo().CloseShownAd();
    w.Frame();
    ads->ShowInterstitial(); // nothing loaded yet: a request, no ad
    EXPECT_EQ(Demo().Showing(), 0u);
    w.Run(1.6);
    EXPECT_TRUE(Demo().IsLoaded(ads->InterstitialHandle()));
}

TEST_F(Service, OverlayThatCoveredTheReturnFromAnAdGoesAtOnceWhenItCloses) {
    // These tests boot straight into Workshop without the start sequence, so the flag has to be
    // set by hand.
    FakeLoading::showFakeLoading = true;
    FakeLoading* fake = engine::FindFirst<FakeLoading>();
    ASSERT_NE(fake, nullptr);
    ads->ShowInterstitial();
    EXPECT_TRUE(fake->OverlayShown()) << "shown when the game went to the background";
    Demo().CloseShownAd();
    // Closing resumes the game, but the closed event is still in the queue. The next frame
    // delivers it and hides the overlay at once, without the usual two seconds.
    EXPECT_TRUE(fake->OverlayShown());
    w.Frame();
    EXPECT_FALSE(fake->OverlayShown());
}

// HideBanner(true) also withdraws the permission, so ShowBanner(false) has no effect until
// ShowBanner(true) grants it again. HideBanner(false) hides the banner but leaves the permission,
// and then ShowBanner(false) is enough.
TEST_F(Service, BannerVisibilityFollowsTheAllowFlag) {
    ASSERT_TRUE(Demo().BannerVisible()) << "a loaded banner shows";
    ads->HideBanner(true);
    ads->ShowBanner(false);
    EXPECT_FALSE(Demo().BannerVisible());
    ads->ShowBanner(true);
    EXPECT_TRUE(Demo().BannerVisible());
    ads->HideBanner(false);
    EXPECT_FALSE(Demo().BannerVisible());
    ads->ShowBanner(false);
    EXPECT_TRUE(Demo().BannerVisible());
}

TEST_F(Service, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    engine::LogCapture log;
    // The answer comes back through the static videoReady, which holds its value until it is
    // refreshed.
    ads->IsVideoRewardAvailable();
    EXPECT_TRUE(AdsManager::videoReady);
    EXPECT_TRUE(log.Contains("Video reward is available!"));
    AdsManager::watchVideoForItem = "DressUp#Dresses#3";

    ads->ShowVideoReward();
    // Six seconds is too short to earn the reward; the second showing runs for 10.1 s, which is
    // enough.
    w.Run(6.0);
    Demo().CloseShownAd(); // closed early
    w.Frame();
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_FALSE(log.Contains("HandleRewardBasedVideoRewarded"));
    ads->IsVideoRewardAvailable();
    EXPECT_FALSE(AdsManager::videoReady) << "the next video is still loading";
    ads->ShowVideoReward();
    EXPECT_EQ(Demo().Showing(), 0u);

    w.Run(1.6);
    // videoReady is still false from the check above, so ShowVideoReward must look at the load
    // state itself and not rely on the old flag.
    ads->ShowVideoReward();
    ASSERT_NE(Demo().Showing(), 0u);
    w.Run(10.1);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 1 unlock"));
    EXPECT_TRUE(log.Contains("VideoRewarded: reward for \"DressUp#Dresses#3\""));
    // The reward was paid while the ad was still open. Closing it must not pay a second time,
    // hence the count of one.
    Demo().CloseShownAd();
    w.Frame();
    EXPECT_EQ(log.Count("HandleRewardBasedVideoRewarded"), 1u);
}

TEST(DemoOverlay, OnlyATapOnTheCloseButtonEndsTheAdAndOnlyOnceItShows) {
    ShellWorld w;
    // The platform is needed because this test sends taps through the real pointer input, not
    // directly to the button as ShellWorld::Tap does.
    w.WithPlatform();
    w.Boot("Workshop");
    w.Frame();
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    engine::FindFirst<AdsManager>()->ShowInterstitial();
    w.Frame();
    auto tap = [&](engine::Vec2 at) {
        engine::Input::InjectPointerDown(at);
        engine::Input::InjectPointerUp(at);
        w.Frames(2);
    };
    // The button's node exists from the start and is merely inactive, so its place can be read
    // before it shows. The same point is tapped before and after the wait.
    const engine::Vec2 close =
        engine::Camera::Main().NodeCenterScreen(*w.Path("DemoAdOverlay/Panel/ButtonClose"));
    tap(close);
    EXPECT_NE(Demo().Showing(), 0u) << "the button is not there yet";
    w.Run(5.0);
    tap(engine::Camera::Main().NodeCenterScreen(*w.Path("DemoAdOverlay/Panel")));
    EXPECT_NE(Demo().Showing(), 0u) << "the panel itself closes nothing";
    tap(close);
    EXPECT_EQ(Demo().Showing(), 0u);
    EXPECT_FALSE(w.engine->IsPaused());
}

TEST(AdsModes, FailingNetworkReportsEveryLoadAndVideoIsNeverReady) {
    ShellWorld w;
    AdsSdk::UseDemo(AdsMode::Fail);
    w.Boot("Workshop");
    w.Frame();
    AdsManager* ads = engine::FindFirst<AdsManager>();
    // The capture starts before Initialize, so that the failures of the very first requests are
    // counted.
    engine::LogCapture log;
    ads->Initialize();
    w.Run(2.0);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_EQ(log.Count("HandleFailedToReceiveAd event received with message: No fill"), 2u)
        << "interstitial and banner";
    // A stale true must not survive: ShowVideoReward refreshes the flag from the network, where no
    // video has loaded.
    AdsManager::videoReady = true;
    ads->ShowVideoReward();
    EXPECT_FALSE(AdsManager::videoReady);
    EXPECT_FALSE(Demo().BannerVisible());
}

TEST(AdsModes, ModeNamesFromTheCommandLine) {
    EXPECT_EQ(ParseAdsMode("demo"), AdsMode::Demo);
    EXPECT_EQ(ParseAdsMode("off"), AdsMode::Off);
    EXPECT_EQ(ParseAdsMode("fail"), AdsMode::Fail);
    // Names match by exact case, and an unknown one gives an empty result, not a default mode.
    EXPECT_FALSE(ParseAdsMode("Demo").has_value());
}

// --- loading overlay --------------------------------------------------------------------------

class Overlay : public ::testing::Test {
protected:
    // Initialize is not called here: the overlay is driven by pause and resume alone, or by direct
    // calls.
    void SetUp() override {
        w.Boot("Workshop");
        w.Frame();
        fake = engine::FindFirst<FakeLoading>();
        ASSERT_NE(fake, nullptr);
    }
    ShellWorld w;
    FakeLoading* fake = nullptr;
};

TEST_F(Overlay, StaysAwayUntilInUseThenCoversTheReturnForTwoSeconds) {
    w.engine->Pause();
    EXPECT_FALSE(fake->OverlayShown()) << "not in use during the start sequence";
    w.engine->Resume();
    FakeLoading::showFakeLoading = true;
    w.engine->Pause();
    EXPECT_TRUE(fake->OverlayShown());
    w.engine->Resume();
    // 1.95 s and 2.05 s after the resume lie on either side of the two seconds.
    w.Run(1.95);
    EXPECT_TRUE(fake->OverlayShown());
    w.Run(0.1);
    EXPECT_FALSE(fake->OverlayShown());
}

TEST_F(Overlay, StaysAsLongAsTheGameIsAwayAndGoesTwoSecondsAfterItReturns) {
    FakeLoading::showFakeLoading = true;
    w.engine->Pause();
    // More than twice the two seconds, so a countdown started by the pause would have hidden the
    // overlay by now. It has to start with the resume.
    w.Run(5.0); // frames run on while the game is in the background
    EXPECT_TRUE(fake->OverlayShown());
    w.engine->Resume();
    w.Run(1.95);
    EXPECT_TRUE(fake->OverlayShown());
    w.Run(0.1);
    EXPECT_FALSE(fake->OverlayShown());
}

TEST_F(Overlay, SetShowFakeLoadingHidesNowOrAfterTheGivenSeconds) {
    FakeLoading::showFakeLoading = true;
    w.engine->Pause();
    // The game is not resumed anywhere in this test, so the overlay goes because of this call and
    // not because of a return to the game. The delay also has to run while the engine is paused.
    fake->SetShowFakeLoading("0.5");
    w.Run(0.45);
    EXPECT_TRUE(fake->OverlayShown());
    w.Run(0.1);
    EXPECT_FALSE(fake->OverlayShown());
    w.Run(2.0);
    fake->ActivateFakeLoading(true);
    engine::LogCapture log;
    fake->SetShowFakeLoading("soon");
    EXPECT_FALSE(fake->OverlayShown());
    EXPECT_TRUE(log.Contains("\"soon\" is not a number of seconds"));
    // Only the whole text as a number counts; what a C parser would also take is refused.
    for (const char* bad : {"0.5s", " 1", "+1", "-1", "inf", "nan", "0x1p1", "1e", "."}) {
        // The previous bad value hid the overlay, so it is shown again first; otherwise the check
        // below would pass without the call doing anything.
        fake->ActivateFakeLoading(true);
        fake->SetShowFakeLoading(bad);
        EXPECT_FALSE(fake->OverlayShown()) << bad;
        EXPECT_TRUE(log.Contains(std::string("\"") + bad + "\" is not a number of seconds")) << bad;
    }
    fake->ActivateFakeLoading(true);
    // A complete exponent is a valid number: 0.1 s, so the overlay is still up at 0.05 s and gone
    // by 0.15 s.
    fake->SetShowFakeLoading("1e-1");
    w.Run(0.05);
    EXPECT_TRUE(fake->OverlayShown());
    w.Run(0.1);
    EXPECT_FALSE(fake->OverlayShown());
}

TEST_F(Overlay, WithTheGameClockSlowedItGoesAfterRealSeconds) {
    FakeLoading::showFakeLoading = true;
    // If the countdown followed the game clock, two seconds would take 2 / 0.25 = 8 real seconds
    // and the overlay would still be up at the last check.
    engine::Time::SetTimeScale(0.25f);
    w.engine->Pause();
    w.engine->Resume();
    w.Run(1.95);
    EXPECT_TRUE(fake->OverlayShown());
    w.Run(0.1);
    EXPECT_FALSE(fake->OverlayShown());
    // The time scale is shared by the whole program, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Overlay, VisiblePartsReturnToTheMiddleAfterEachLoad) {
    engine::Node* background = w.Path("FakeLoading/Overlay/Background");
    ASSERT_NE(background, nullptr);
    // Moved off centre by hand so that the load has something to correct. The same pointer is read
    // afterwards, so the check relies on the overlay outliving the scene change.
    background->SetWorldPosition({3, 4});
    w.Load("Map");
    EXPECT_EQ(background->WorldPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(w.Path("FakeLoading/Overlay/Spinner")->WorldPosition(), (engine::Vec2{0, 0}));
}

} // namespace
} // namespace game
