// Start-up chain, the start counter and rate prompt, transitions with their interstitial counters,
// the back key and refused loads, against the shell's fixture scenes.

#include "engine/core/Find.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/DemoAdsSdk.h"
#include "game/shell/SplashScene.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;

// Plays the shell's scene flow frame by frame: the two start-up scenes, the home scene,
// transitions with their ads, and refused loads. Each test makes its own ShellWorld, boots a
// scene, drives it with Frame, Run or FramesUntil, then reads nodes, stored values or the ad
// service. Demo returns the current ad service through an unchecked cast, so it is valid only
// while the demo type is the one installed. Tests that watch for an ad call ReadyAds first, so
// that an interstitial is loaded by then. Static counters and flags carry over from scene to scene
// within a run.
DemoAdsSdk& Demo() {
    return static_cast<DemoAdsSdk&>(AdsSdk::Current());
}

TEST(LoadingSplash, FillsInOneHundredAndOneStepsThenLoadsSplash) {
    ShellWorld w;
    w.Boot("Loading");
    auto* bar = w.Get<engine::Image>("Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    std::vector<float> fills;
    const int frames = w.FramesUntil([&] {
        // The scene name is tested first because `bar` belongs to the Loading scene and must not
        // be read once that scene has been replaced. Zero is skipped, so the first recorded fill
        // is the first step.
        if (w.SceneName() == "Loading" && (fills.empty() || bar->fillAmount != fills.back()) &&
            bar->fillAmount > 0)
            fills.push_back(bar->fillAmount);
        return w.SceneName() == "Splash";
    });
    // 0.01 summed in single precision is still below 1 after 100 steps; the 101st loads the splash.
    ASSERT_EQ(fills.size(), 100u);
    EXPECT_LT(fills.back(), 1.0f);
    EXPECT_FLOAT_EQ(fills[0], 0.01f);
    // 101 waits of 0.025 s, each ending on the first frame after it: at 60 frames a second, two
    // frames per wait.
    EXPECT_GE(frames * ShellWorld::kDt, 101 * 0.025);
    // The bounds are 2.525 s and, with a frame of 1/60 s, about 4.21 s. Two frames per wait make
    // 202 frames, about 3.37 s, which lies between them. The 0.001 absorbs rounding.
    EXPECT_LE(frames * ShellWorld::kDt, 101 * (0.025 + ShellWorld::kDt) + 0.001);
}

TEST(SplashScene, FillsInTwentyStepsCountsTheStartAndLoadsHome) {
    ShellWorld w;
    w.Boot("Splash");
    auto* bar = w.Get<engine::Image>("Canvas/ProgressBar");
    ASSERT_NE(bar, nullptr);
    w.Frame(); // Start: the first step runs at once
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.05f);
    EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber"), 1);
    // One step has already been taken, so the list starts with it and the loop collects the other
    // 19.
    std::vector<float> fills{bar->fillAmount};
    const int frames = w.FramesUntil([&] {
        // Leave before touching `bar` once the scene has changed, since the bar belongs to the
        // splash.
        if (w.SceneName() != "Splash") return true;
        if (bar->fillAmount != fills.back()) fills.push_back(bar->fillAmount);
        return false;
    });
    ASSERT_EQ(fills.size(), 20u);
    for (std::size_t i = 0; i < fills.size(); ++i)
        EXPECT_NEAR(fills[i], 0.05 * static_cast<double>(i + 1), 1e-5) << i;
    EXPECT_EQ(w.SceneName(), "HomeScene");
    // The added 1 is the frame run before the counting began; all twenty steps together take about
    // one second.
    EXPECT_NEAR((frames + 1) * ShellWorld::kDt, 1.0, 0.05);
}

TEST(SplashScene, StartsTheAdService) {
    ShellWorld w;
    w.Boot("Splash");
    w.Run(1.0);
    ASSERT_NE(engine::FindFirst<AdsManager>(), nullptr);
    EXPECT_NE(engine::FindFirst<AdsManager>()->InterstitialHandle(), 0u);
    EXPECT_NE(engine::FindFirst<AdsManager>()->VideoHandle(), 0u);
    EXPECT_NE(engine::FindFirst<AdsManager>()->BannerHandle(), 0u);
}

// One start of the game: splash, then the home scene's first frame. Whether the prompt showed.
bool StartOnce(ShellWorld& w) {
    w.Boot("Splash");
    w.FramesUntil([&] { return w.SceneName() == "HomeScene"; });
    w.Frames(2);
    engine::Node* prompt = w.Path("Canvas/PopUps/PopUpRate");
    // A missing prompt node counts as not shown.
    return prompt && prompt->ActiveSelf();
}

// The sixth start shows the prompt and puts the count back to 0, so start 7 stores 1 and the next
// prompt comes on start 12. Thirteen starts cover two full rounds and one start beyond.
TEST(RatePrompt, ShowsOnEverySixthStartUntilRated) {
    ShellWorld w;
    std::vector<int> shownOn;
    for (int start = 1; start <= 13; ++start) {
        // The new world already counts as the first start. Stored values outlive Restart, which is
        // what lets the count grow from round to round.
        if (start > 1) w.Restart();
        if (StartOnce(w)) shownOn.push_back(start);
        if (start == 6) {
            EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber"), 0);
            // Map and back home within the same run: no second prompt.
            w.Load("Map");
            w.Frames(2);
            w.Load("HomeScene");
            w.Frames(2);
            EXPECT_FALSE(w.Path("Canvas/PopUps/PopUpRate")->ActiveSelf());
        }
        if (start == 7) {
            EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber"), 1);
        }
    }
    EXPECT_EQ(shownOn, (std::vector<int>{6, 12}));
}

// Once "alreadyRated" is stored, reaching six neither shows the prompt nor puts the count back, so
// eight starts leave 8.
TEST(RatePrompt, NeverShowsOnceRatedAndTheCounterKeepsGrowing) {
    ShellWorld w;
    engine::Prefs().SetInt("alreadyRated", 1);
    engine::Prefs().Save();
    for (int start = 1; start <= 8; ++start) {
        if (start > 1) w.Restart();
        EXPECT_FALSE(StartOnce(w)) << "start " << start;
    }
    EXPECT_EQ(engine::Prefs().GetInt("appStartedNumber"), 8);
}

TEST(HomeScene, FirstVisitPlaysTheNameSkipsCrossPromotionLaterVisitsRunIt) {
    ShellWorld w;
    // Planted so that its deletion by the home scene can be seen; the Workshop test further down
    // plants the same key and expects it to stay.
    engine::Prefs().SetInt("GirlsGenerated", 1);
    w.Boot("HomeScene");
    w.Frame();
    SoundManager* sound = engine::FindFirst<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->nameOfGameSound->IsPlaying());
    EXPECT_FALSE(engine::Prefs().HasKey("GirlsGenerated"));
    EXPECT_FALSE(w.Path("CanvasPromotion/Interstitial")->ActiveSelf());
    EXPECT_FALSE(w.Path("Canvas/Hint")->ActiveSelf()) << "disabledObjects are deactivated at start";
    // The flag is static, so it stays cleared over the loads below, where the promotion has to
    // run.
    EXPECT_FALSE(MenuManager::appJustStarted);

    // Fetched once and used after two more loads of home, so this relies on the manager outliving
    // the scene it was found in.
    AdsManager* ads = engine::FindFirst<AdsManager>();
    for (int visit = 2; visit <= 3; ++visit) {
        w.Load("HomeScene");
        w.Frame();
        EXPECT_TRUE(w.Path("CanvasPromotion/Interstitial")->ActiveSelf()) << visit;
        EXPECT_FALSE(ads->allowBannerShowing);
    }
    // The exit button brings the banner back, with one listener however often home was visited.
    auto* exit = w.Get<Button>("CanvasPromotion/Interstitial/ButtonExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->onClick.RuntimeCount(), 1u);
    ShellWorld::Tap(exit);
    EXPECT_TRUE(ads->allowBannerShowing);
}

TEST(HomeScene, HomeStepsDoNotRunInOtherScenes) {
    ShellWorld w;
    engine::Prefs().SetInt("GirlsGenerated", 1);
    // Nine is past the six at which home shows the prompt, so a check made in the wrong scene
    // would bring it up here.
    engine::Prefs().SetInt("appStartedNumber", 9);
    w.Boot("Workshop");
    w.Frame();
    EXPECT_TRUE(engine::Prefs().HasKey("GirlsGenerated"));
    EXPECT_FALSE(w.Path("Canvas/PopUps/PopUpRate")->ActiveSelf());
    EXPECT_FALSE(engine::FindFirst<SoundManager>()->nameOfGameSound->IsPlaying());
    EXPECT_FALSE(w.Path("Canvas/Hint")->ActiveSelf());
}

// Brings the service to a loaded interstitial.
void ReadyAds(ShellWorld& w) {
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    // A failed ASSERT leaves only this helper: the failure is recorded and the calling test
    // carries on.
    ASSERT_TRUE(Demo().IsLoaded(engine::FindFirst<AdsManager>()->InterstitialHandle()));
}

TEST(Transition, OverlayAtOnceInterstitialAtZeroPointFourLoadAtOnePointTwo) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    ReadyAds(w);
    auto* menu = w.Get<MenuManager>("Canvas");
    menu->SetInterstitialToLoad(3);
    menu->LoadSceneWithTransition("Map");
    EXPECT_TRUE(w.Path("Canvas/Transition")->ActiveSelf());
    // The runs add up to 0.38, 0.43, 1.17 and 1.22 s, so each pair of checks sits just before and
    // just after a deadline: the ad at 0.4 s and the load at 1.2 s.
    w.Run(0.38);
    EXPECT_EQ(Demo().Showing(), 0u);
    w.Run(0.05);
    EXPECT_NE(Demo().Showing(), 0u);
    EXPECT_TRUE(w.engine->IsPaused()) << "an ad on screen sends the game to the background";
    // The chosen ID is used up by one transition. Back at -1, the next transition asks for no ad
    // unless SetInterstitialToLoad is called again.
    EXPECT_EQ(menu->interstitialId, -1);
    // Nothing here closes the ad, and the load is still due at 1.2 s.
    w.Run(0.74);
    EXPECT_EQ(w.SceneName(), "Workshop");
    w.Run(0.05);
    EXPECT_EQ(w.SceneName(), "Map");
}

TEST(Transition, InterstitialCountersShowEveryOtherTransitionOfEachKind) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    ReadyAds(w);
    struct Step {
        int id;
        bool shows;
    };
    // The counters start at 1: the 1st, 3rd, ... transition of each kind shows one.
    const std::vector<Step> steps{{3, true},  {3, false}, {2, true}, {3, true},
                                  {0, false}, {2, false}, {2, true}};
    const char* scenes[] = {"Map", "Workshop"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Fetched anew in each round, because the transition before it replaced the scene that
        // held the menu.
        auto* menu = w.Get<MenuManager>("Canvas");
        ASSERT_NE(menu, nullptr);
        menu->SetInterstitialToLoad(steps[i].id);
        // The targets alternate, starting from Workshop with Map, so each differs from the current
        // scene; otherwise the wait below would end at once and miss the ad.
        menu->LoadSceneWithTransition(scenes[i % 2]);
        bool shown = false;
        w.FramesUntil([&] {
            // Remembered over all frames, since the ad comes up well before the scene name
            // changes.
            shown = shown || Demo().Showing() != 0;
            return w.SceneName() == scenes[i % 2];
        });
        EXPECT_EQ(shown, steps[i].shows) << "transition " << i << " with ID " << steps[i].id;
        Demo().CloseShownAd();
        w.Run(2.0); // the next interstitial loads
    }
    // IDs 3 and 2 each come up three times, so both counters go from 1 to 4. The single transition
    // with ID 0 shows nothing and adds to neither.
    EXPECT_EQ(GlobalVariables::checkInterstitalTimesCalled, 4);
    EXPECT_EQ(GlobalVariables::mapIntersttiialTimesCalled, 4);
    w.Restart();
    // Unlike the count of starts, this counter does not carry over a restart; it begins at 1
    // again.
    EXPECT_EQ(GlobalVariables::checkInterstitalTimesCalled, 1);
}

TEST(Transition, WithoutAnIdAsksForNoInterstitial) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    ReadyAds(w);
    w.Get<MenuManager>("Canvas")->LoadSceneWithTransition("Map");
    bool shown = false;
    w.FramesUntil([&] {
        shown = shown || Demo().Showing() != 0;
        return w.SceneName() == "Map";
    });
    EXPECT_FALSE(shown);
    // Still at its starting value: a transition without an ID is not counted.
    EXPECT_EQ(GlobalVariables::checkInterstitalTimesCalled, 1);
}

TEST(Transition, SceneThatDoesNotComeLeavesThePlayerWhereSheWasWithTheOverlayGone) {
    // Not in the scene list, and in it but unreadable: both are logged where they fail.
    struct Case {
        const char* scene;
        const char* logged;
    };
    const Case cases[] = {{"NoSuchRoom", "Can't load scene: Scene 'NoSuchRoom' couldn't be loaded"},
                          {"Unreadable", "Scene 'Unreadable' could not be read; staying in Workshop"}};
    for (const Case& c : cases) {
        ShellWorld w;
        w.Boot("Workshop");
        w.Frame();
        // Capturing starts after the boot, so the count below covers only what the transition
        // logs.
        engine::LogCapture log;
        w.Get<MenuManager>("Canvas")->LoadSceneWithTransition(c.scene);
        EXPECT_TRUE(w.Path("Canvas/Transition")->ActiveSelf());
        // Just past the 1.2 s at which the load is tried, so the failure must be logged and the
        // overlay gone by now.
        w.Run(1.25);
        EXPECT_EQ(w.SceneName(), "Workshop") << c.scene;
        EXPECT_FALSE(w.Path("Canvas/Transition")->ActiveSelf()) << c.scene << ": the overlay stayed";
        EXPECT_EQ(log.Count(c.logged), 1u) << c.scene;
        // The scene goes on: the next change works.
        w.Get<MenuManager>("Canvas")->LoadSceneWithTransition("HomeScene");
        w.Run(1.25);
        EXPECT_EQ(w.SceneName(), "HomeScene") << c.scene;
    }
}

TEST(Transition, UncoveredOverlayLetsTapsThroughWhileItFadesOut) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    engine::Node* overlay = w.Path("Canvas/Transition");
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    // With a fade to play, the overlay stays active until the animation ends; in the test above it
    // is already inactive at this point.
    auto* animator = overlay->AddComponent<Animator>();
    animator->controller.path = "anim/fade.controller.json";
    w.Get<MenuManager>("Canvas")->LoadSceneWithTransition("NoSuchRoom");
    w.Run(1.25);
    EXPECT_TRUE(overlay->ActiveSelf()) << "it fades out first";
    EXPECT_TRUE(animator->IsInState("Reveal"));
    EXPECT_FALSE(group->blocksRaycasts) << "the scene below takes taps at once";
    animator->Advance(0.2f); // this world runs no animation system
    // The two steps make 0.45 s together, after which the fade has to be over and the overlay
    // inactive.
    animator->Advance(0.25f);
    EXPECT_FALSE(overlay->ActiveSelf());
    // Shown again, it covers the scene and takes the taps meant for it.
    w.Get<MenuManager>("Canvas")->LoadSceneWithTransition("Map");
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST(SceneLoads, RefusedLoadsAreLoggedAndChangeNothing) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    auto* menu = w.Get<MenuManager>("Canvas");
    engine::LogCapture log;
    menu->LoadScene("");
    menu->LoadSceneAsync("");
    EXPECT_EQ(log.Count("Can't load scene: Level name to set"), 2u);
    menu->LoadScene("NoSuchScene");
    menu->LoadSceneAsync("NoSuchScene");
    // The shorter text matches all four messages: two for the empty name and two for the unknown
    // one.
    EXPECT_EQ(log.Count("Can't load scene: "), 4u);
    // Gives an asynchronous load a few frames in which it would show if one had been started after
    // all.
    w.Frames(3);
    EXPECT_EQ(w.SceneName(), "Workshop");
}

TEST(SceneLoads, AsynchronousLoadArrivesWithoutBeingWatched) {
    ShellWorld w;
    w.Boot("Workshop");
    w.Frame();
    // Nothing keeps or polls the load; running frames alone has to bring the new scene.
    w.Get<MenuManager>("Canvas")->LoadSceneAsync("Map");
    w.FramesUntil([&] { return w.SceneName() == "Map"; }, 600);
    EXPECT_EQ(w.SceneName(), "Map");
}

TEST(SystemBack, ReturnsHomeOnlyFromMapScene) {
    ShellWorld w;
    w.WithPlatform();
    w.Boot("Map");
    w.Frame();
    engine::Input::InjectKey(engine::Key::Back);
    w.Frames(2);
    // "Map" and "MapScene" are two separate scenes, and the back key leads home only from the
    // second.
    EXPECT_EQ(w.SceneName(), "Map");
    w.Load("MapScene");
    w.Frame();
    engine::Input::InjectKey(engine::Key::Back);
    w.Frames(2);
    EXPECT_EQ(w.SceneName(), "HomeScene");
}

TEST(MenuManager, StartLoadingAndJewelryKindAndUrls) {
    ShellWorld w;
    w.Boot("HomeScene");
    w.Frame();
    auto* menu = w.Get<MenuManager>("Canvas");
    menu->StartLoading();
    EXPECT_TRUE(w.Path("Canvas/LoadingMenu")->ActiveSelf());
    EXPECT_TRUE(w.Get<Animator>("Canvas/LoadingMenu/AnimationHolder")->IsInState("Arriving"));

    menu->SetJewelryType(2);
    EXPECT_EQ(ChosenJewelry::type, JewelryType::Bracelet);
    engine::LogCapture log;
    menu->SetJewelryType(9);
    // A number that stands for no kind is logged and leaves the earlier choice in place.
    EXPECT_EQ(ChosenJewelry::type, JewelryType::Bracelet);
    EXPECT_TRUE(log.Contains("SetJewelryType: 9"));

    std::vector<std::string> opened;
    PlatformServices::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    menu->OpenUrl("https://example.org/page");
    menu->OpenUrl("file:///etc/passwd");
    menu->OpenUrl("javascript:alert(1)");
    // Only the https address reaches the opener; the file and javascript ones are dropped before
    // it.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
}

TEST(GlobalVariables, SurvivesSceneLoadsAndDisablesTheLog) {
    ShellWorld w;
    w.Boot("Map");
    w.Load("Workshop");
    auto* globals = w.Get<GlobalVariables>("AdsManager");
    ASSERT_NE(globals, nullptr);
    globals->DisableLog();
    engine::LogCapture log;
    engine::Log::Info("hidden line");
    EXPECT_FALSE(log.Contains("hidden line"));
}

} // namespace
} // namespace game
