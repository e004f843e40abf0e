#pragma once
// A running engine over the shell's fixture scenes (tests/fixtures/shell), with a real store in a
// temp folder and every process-wide setting of the shell back at its start-up value.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessAudioDevice.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/StoreFlush.h"
#include "engine/ui/ParentalGate.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSdk.h"
#include "game/ads/FakeLoading.h"
#include "game/ads/StartInterstitial.h"
#include "game/ads/StartInterstitialIntro.h"
#include "game/shell/ChosenJewelry.h"
#include "game/shell/EngineParts.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/Rate.h"
#include "game/shell/SoundManager.h"
#include "game/side/DailyRewards.h"
#include "game/side/GameClock.h"
#include "tests/game/catalogue/TempStore.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace game::test {

/// Puts every class-level value of the shell, the ads and the side features back to what a fresh
/// process starts with.
inline void ResetProcessState() {
    engine::ProcessState::ResetAll();
    MenuManager::appJustStarted = true;
    GlobalVariables::checkInterstitalTimesCalled = 1;
    GlobalVariables::mapIntersttiialTimesCalled = 1;
    Rate::alreadyRated = 0;
    Rate::appStartedNumber = 0;
    AdsManager::videoReady = false;
    AdsManager::watchVideoForItem.clear();
    StartInterstitial::appStart = true;
    StartInterstitialIntro::timeout = 12.5f;
    StartInterstitialIntro::speedupStep = 0.017f;
    StartInterstitialIntro::step = 0;
    FakeLoading::showFakeLoading = false;
    FakeLoading::fakeLoadingRemovalTimer = 2;
    DailyRewards::LevelReward = 0;
    ChosenJewelry::type = JewelryType::Earrings;
    GameClock::UseSystemClock();
    PlatformServices::SetUrlOpener(nullptr);
    engine::Input::Get().Reset();
    engine::Time::Reset();
    engine::Log::SetEnabled(true);
    AdsSdk::UseDemo(AdsMode::Demo);
}

inline std::filesystem::path ShellFixtures() {
    return std::filesystem::path(TIARA_TEST_FIXTURES) / "shell";
}

class ShellWorld {
public:
    ShellWorld() {
        engine::Log::SetConsoleEnabled(false);
        ResetProcessState();
        engine::Random::Seed(7);
        previousRoot = engine::Content::Root();
        engine::Content::SetRoot(ShellFixtures());
        engine = std::make_unique<engine::Engine>();
        flush = std::make_unique<engine::StoreFlush>(*engine);
        scenes = std::make_unique<engine::SceneManager>(*engine);
        audio =
            std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::HeadlessAudioDevice>());
    }
    ~ShellWorld() {
        PlatformServices::SetUrlOpener(nullptr);
        urls.reset();
        platform.reset();
        audio.reset();
        scenes.reset();
        flush.reset();
        engine.reset();
        AdsSdk::UseDemo(AdsMode::Demo);
        engine::Content::SetRoot(previousRoot);
        engine::Log::SetEnabled(true);
        engine::Log::SetConsoleEnabled(true);
    }
    ShellWorld(const ShellWorld&) = delete;
    ShellWorld& operator=(const ShellWorld&) = delete;

    /// Loads at once, outside the frame loop; the scene's Start runs in the next frame.
    void Load(std::string_view name) {
        auto error = scenes->LoadSceneNow(name);
        ASSERT_FALSE(error.has_value()) << *error;
        ASSERT_TRUE(scenes->LastReport().Ok()) << scenes->LastReport().faults.front();
    }
    /// The services that outlive scenes (sound, ads, loading overlay, global variables), then `name`;
    /// the services start in that first frame.
    void Boot(std::string_view name) {
        Load("Boot");
        Frame(); // the services start
        Load(name);
    }

    /// A normal quit (the engine has the store flush) and a fresh process on the same save.
    void Restart() {
        engine->Quit();
        PlatformServices::SetUrlOpener(nullptr);
        urls.reset();
        platform.reset();
        audio.reset();
        scenes.reset();
        flush.reset();
        engine.reset();
        store.Reopen();
        ResetProcessState();
        engine = std::make_unique<engine::Engine>();
        flush = std::make_unique<engine::StoreFlush>(*engine);
        scenes = std::make_unique<engine::SceneManager>(*engine);
        audio =
            std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::HeadlessAudioDevice>());
    }

    /// The headless platform: input dispatch, drawing, and pages opened behind the parental gate.
    void WithPlatform() {
        engine::PlatformConfig config;
        config.headless = true;
        platform = engine::CreatePlatform(config);
        ASSERT_NE(platform, nullptr);
        urls = std::make_unique<engine::UrlGate>(
            [p = platform.get()](const std::string& url) { p->LaunchUrl(url); });
        PlatformServices::SetUrlOpener([u = urls.get()](const std::string& url) { u->OpenUrl(url); });
    }
    /// What a tap on an interactable button does.
    static void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        if (button->IsInteractable()) button->onClick.Invoke();
    }

    void Frame() { engine->Frame(kDt); }
    /// Runs frames until `done` holds (at most `limit`); the number of frames run.
    template <class F> int FramesUntil(F done, int limit = 5000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    /// Runs whole frames for `seconds` of game time.
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

    const std::string& SceneName() const { return scenes->ActiveSceneName(); }
    engine::Node* Path(std::string_view path) const { return engine->FindPath(path); }
    template <class C> C* Get(std::string_view path) const {
        engine::Node* n = Path(path);
        return n ? n->GetComponent<C>() : nullptr;
    }

    static constexpr float kDt = 1.0f / 60.0f;

    TempStore store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::StoreFlush> flush;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::UrlGate> urls;
    std::unique_ptr<engine::AudioSystem> audio;

private:
    std::filesystem::path previousRoot;
};

} // namespace game::test
