#include "app/GameApp.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Os.h"
#include "engine/platform/Platform.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/WebLoop.h"
#endif
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreFlush.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParentalGate.h"
#include "game/ads/AdsSdk.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// The game's name as the player sees it (window title, "already running"), and its folders under
// the user's data and cache folders.
constexpr const char* kGameName = "Tiara Atelier";
constexpr const char* kGameFolder = "tiara-atelier";
constexpr const char* kStoreFile = "prefs.sqlite";
constexpr std::size_t kSpriteMemoryBudget = 32u << 20;

// The steady clock doesn't jump when the system time is changed. Its origin is arbitrary, so only
// differences between two readings mean anything.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

GameApp::GameApp(Options o) : options(std::move(o)) {}

GameApp::~GameApp() {
    Shutdown();
}

std::string GameApp::DefaultDataDir() {
    std::string why;
    const std::filesystem::path folder = engine::Os::SaveFolder(kGameFolder, &why);
    if (!folder.empty()) return folder.string();
    std::string here = std::string(kGameFolder) + "-save";
    engine::Log::Warning("No folder for saves in the user's data folder (" + why + "); saving in " + here);
    return here;
}

// The --scene option wins, then "firstScene" in game.json, then Splash. Content that can't be read
// leads to Splash without a message, while a file that is there but has no usable value is logged.
std::string GameApp::FirstScene() const {
    if (!options.scene.empty()) return options.scene;
    if (auto text = engine::Content::ReadText("game.json")) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("firstScene") && doc["firstScene"].is_string())
            return doc["firstScene"].get<std::string>();
        engine::Log::Error("game.json: \"firstScene\" is missing or not a text; starting in Splash");
    }
    return "Splash";
}

bool GameApp::Init() {
    if (!options.contentDir.empty()) engine::Content::SetRoot(options.contentDir);
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.clock) engine::Clock::Set(*options.clock);

    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::string error;
    store = engine::PreferenceStore::Open(std::filesystem::path(dataDir) / kStoreFile, &error,
                                          {&engine::Os::Locks(), kGameName});
    if (!store) {
        std::cerr << error << "\n";
        return false;
    }
    engine::SetPrefs(store.get());

    engine::Os::TuneMemory();
    engine = std::make_unique<engine::Engine>();
    // First in, last out: its final flush comes after every other system has gone.
    systems.push_back(std::make_unique<engine::StoreFlush>(*engine));
    // Enough for a scene's pictures and the next one's; older ones come back from the disk cache.
    engine::SpriteCache::Get().SetMemoryBudget(kSpriteMemoryBudget);
    // A picture on screen lives in its texture; its pixels come back from the disk cache if needed.
    engine::SpriteCache::Get().SetReleaseUploadedPixels(true);
    engine::PlatformConfig pc;
    pc.headless = options.headless;
    pc.width = options.width;
    pc.height = options.height;
    pc.fullscreen = options.fullscreen;
    pc.windowed = options.windowed;
    pc.title = kGameName;
    pc.folderName = kGameFolder;
    std::unique_ptr<engine::Platform> made = engine::CreatePlatform(pc);
    if (!made) {
        std::cerr << "tiara-atelier: the screen could not be opened (try --headless)\n";
        return false;
    }
    // Nobody watches a fast headless run: its frames are built (taps hit what they show) and drawn
    // only when a screenshot or a pixel check looks at them.
    made->Presenter().SetDrawOnDemand(options.headless && options.fast && !options.drawEveryFrame);
    platform = made.get();
    systems.push_back(std::move(made));
    // Pages outside the game open behind the grown-up check, then through the platform.
    urls = std::make_unique<engine::UrlGate>([this](const std::string& url) {
        if (platform) platform->LaunchUrl(url);
    });
    game::PlatformServices::SetUrlOpener([this](const std::string& url) { urls->OpenUrl(url); });
    engine::ParentalGate::SetStyle(game::PlatformServices::GateStyle());
    // Photos to keep: the screen drawn now, as a PNG in the user's pictures folder; a headless run
    // or a play script keeps them with its save.
    const bool photosWithSave = options.headless || !options.playScript.empty();
    game::PlatformServices::SetPhotoTools(
        {[this](engine::Bitmap& screen) {
             if (!platform) return false;
             // A window reads its screen by drawing it again; a headless surface holds what was
             // drawn last, so it is drawn now.
             if (platform->IsHeadless()) {
                 platform->Presenter().ForceRedraw();
                 platform->Draw();
             }
             return platform->ReadPixels(screen);
         },
         [](const engine::Bitmap& picture, const std::filesystem::path& file) {
             return engine::SaveBitmapPng(picture, file.string());
         },
         photosWithSave ? std::filesystem::path(dataDir) : engine::Os::PicturesFolder(kGameName)});
    if (auto mode = game::ParseAdsMode(options.ads)) game::AdsSdk::UseDemo(*mode);
    systems.push_back(std::make_unique<engine::PhysicsSystem>(*engine));
    systems.push_back(engine::AnimationSystem::Install(*engine));
    systems.push_back(std::make_unique<engine::AudioSystem>(*engine, platform->OpenAudioDevice()));
    systems.push_back(engine::ParticleEffectSystem::Install(*engine));
    scenes = std::make_unique<engine::SceneManager>(*engine);

    const std::string first = FirstScene();
    if (auto e = scenes->LoadSceneNow(first)) {
        engine::Log::Error("Can't start in scene " + first + ": " + *e);
        return false;
    }
    initialised = true;
    quitting = false;
    lastTicks = NowSeconds();
    return true;
}

bool GameApp::Running() const {
    return initialised && !quitting && !(engine && engine->QuitRequested());
}

void GameApp::Iterate() {
    if (!engine) return;
    // Headless runs and play scripts count time in frames of 1/60 s, so a script means the same
    // with or without a window; free play follows the clock.
    float dt = kHeadlessFrame;
    if (!options.headless && options.playScript.empty()) {
        const double now = NowSeconds();
        // The step is held between 0 and 0.1 s. After a stall of 3 s the game moves on by 0.1 s
        // instead of leaping ahead.
        dt = static_cast<float>(std::min(0.1, std::max(0.0, now - lastTicks)));
        lastTicks = now;
    }
    engine->Frame(dt);
}

void GameApp::RunFrames(int count) {
    for (int i = 0; i < count && engine; ++i) {
        const double start = NowSeconds();
        Iterate();
        // Scripts and headless runs keep to 60 frames a second unless fast. A window waits for the
        // screen's refresh when it shows a frame, and not at all when nothing changed and nothing
        // was shown: it waits here then, or an idle screen would spin a core.
        const bool scripted = options.headless || !options.playScript.empty();
        const bool paced = scripted ? !options.fast : platform && !platform->Presenter().LastFrameDrawn();
        if (paced) {
            const double left = kHeadlessFrame - (NowSeconds() - start);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
}

void GameApp::Shutdown() {
    if (!initialised) return;
    initialised = false;
    if (engine && !engine->QuitRequested()) engine->Quit();
    engine->UnloadAllScenes();
    scenes.reset();
    game::PlatformServices::SetUrlOpener(nullptr);
    game::PlatformServices::SetPhotoTools({});
    urls.reset();
    // Systems go after the scenes they serve, in reverse order of creation.
    while (!systems.empty())
        systems.pop_back(); // each removes itself from the engine
    platform = nullptr;
    engine.reset();
    engine::Prefabs::ClearCache();
    if (store) store->Save();
    engine::SetPrefs(nullptr);
    store.reset();
}

int GameApp::CheckContent() {
    int faults = 0;
    engine::Engine checkEngine;
    engine::SceneManager checkScenes(checkEngine);
    auto report = [&](const engine::LoadReport& r) {
        for (const auto& f : r.faults)
            std::cout << f << "\n";
        faults += static_cast<int>(r.faults.size());
    };
    std::error_code ec;
    const auto prefabs = engine::Content::Root() / "prefabs";
    for (auto it = std::filesystem::recursive_directory_iterator(prefabs, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().string();
        if (!file.ends_with(".prefab.json")) continue;
        engine::LoadReport r;
        const std::string rel =
            std::filesystem::relative(it->path(), engine::Content::Root()).generic_string();
        engine::SceneFile::LoadPrefab(rel, r);
        report(r);
    }
    for (const auto& name : checkScenes.KnownScenes()) {
        engine::LoadReport r;
        const std::string file = "scenes/" + name + ".scene.json";
        const auto scene = engine::SceneFile::Load(file, name, r);
        // A root laid out as UI but without its canvas has no screen to be measured against: its
        // pictures come out at whatever size its numbers say.
        if (scene)
            for (const auto& root : scene->Roots())
                if (root->HasRect() && !root->GetComponent<engine::Canvas>())
                    r.faults.push_back(file + ": " + root->Name() +
                                       ": a root with a rectangle needs a Canvas to be drawn against");
        report(r);
    }
    std::cout << checkScenes.KnownScenes().size() << " scenes checked, " << faults << " faults\n";
    return faults;
}

int GameApp::Run() {
    if (options.checkScenes) {
        if (!options.contentDir.empty()) engine::Content::SetRoot(options.contentDir);
        engine::Log::SetConsoleEnabled(false);
        return CheckContent() == 0 ? 0 : 1;
    }
    if (!options.contactSheet.empty()) {
        options.headless = true;
        options.fast = true;
        options.scene = "GirlChoose";
        options.width = 1920;
        options.height = 1080;
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        if (!Init()) return 3;
        const int status = MakeContactSheet(options.contactSheet);
        Shutdown();
        return status;
    }
    std::optional<PlayScript> script;
    if (!options.playScript.empty()) {
        // Checked before the game starts, so a script that cannot run leaves the save alone.
        std::string error;
        int status = kScriptFailed;
        script = PlayScript::Load(options.playScript, &error, &status);
        if (!script) {
            std::cerr << error << "\n";
            return status;
        }
    }
    if (!Init()) return 3;
#if defined(__EMSCRIPTEN__)
    // A page hands every frame back to the browser: it calls the game for the next one.
    engine::RunBrowserFrames([this] {
        if (!Running()) {
            Shutdown();
            return false;
        }
        Iterate();
        return true;
    });
#endif
    if (script) {
        const ScriptResult r = script->Run(*this, options.screenshotDir);
        if (!r.ok) {
            std::cerr << r.message << "\n";
            Shutdown();
            return 1;
        }
        std::cout << options.playScript << ": " << r.linesRun << " lines passed\n";
        Shutdown();
        return 0;
    }
    int frames = 0;
    while (Running()) {
        RunFrames(1);
        ++frames;
        if (options.frames >= 0 && frames >= options.frames) break;
        if (!options.screenshot.empty() && frames >= 90) {
            Screenshot(options.screenshot);
            break;
        }
    }
    Shutdown();
    return 0;
}

// --- ScriptHost -----------------------------------------------------------------------------

namespace {
engine::Vec2 ToScreen(engine::Vec2 canvas) {
    return engine::Camera::Main().CanvasToScreen(canvas);
}
} // namespace

void GameApp::PointerDown(engine::Vec2 canvas) {
    engine::Input::InjectPointerDown(ToScreen(canvas));
}
void GameApp::PointerMove(engine::Vec2 canvas) {
    engine::Input::InjectPointerMove(ToScreen(canvas));
}
void GameApp::PointerUp(engine::Vec2 canvas) {
    engine::Input::InjectPointerUp(ToScreen(canvas));
}
engine::Node* GameApp::HitAt(engine::Vec2 canvas) {
    return engine::Input::Get().Raycast(ToScreen(canvas));
}
void GameApp::KeyBack() {
    engine::Input::InjectKey(engine::Key::Back);
}

bool GameApp::Screenshot(const std::string& file) {
    if (!platform) return false;
    // The picture shows the state after the last frame, every picture at its exact size, so it is
    // the same whether the frames before were drawn or not.
    platform->DrawForPixels();
    return platform->SaveScreenshot(file);
}

void GameApp::Pause() {
    if (engine) engine->Pause();
}

void GameApp::Resume() {
    if (engine) engine->Resume();
}

// Only marks the end: Running turns false and the frame loop stops, while the teardown itself is
// left to Shutdown.
void GameApp::Quit() {
    if (engine) engine->Quit();
    quitting = true;
}

// The clock is read before the teardown and put back after the process state is reset. The clock
// option is then dropped, or Init would return to the launch time: started at 10:00 and moved to
// 12:00 by a script, the game restarts at 12:00. The seed option stays, so Init seeds the random
// numbers afresh with the same value.
void GameApp::Restart() {
    const bool clockSet = engine::Clock::IsSet();
    const std::int64_t now = engine::Clock::Now();
    Shutdown();
    engine::ProcessState::ResetAll();
    // The device clock runs on across a relaunch.
    if (clockSet) engine::Clock::Set(now);
    Options again = options;
    again.clock.reset();
    options = again;
    Init();
}

void GameApp::SetClock(std::int64_t localEpochSeconds) {
    engine::Clock::Set(localEpochSeconds);
}

// Returns nothing on success and the reason as text otherwise, which the script's "load" command
// passes on.
std::optional<std::string> GameApp::LoadScene(const std::string& name) {
    if (!scenes) return std::string("the game is not running");
    return scenes->LoadScene(name);
}

namespace {
// The names game code plays sounds by (SoundManager::SourceFor answers them), the two music tracks
// and the shouts taken together.
constexpr const char* kScriptSoundNames[] = {
    "MenuMusic",
    "GameplayMusic",
    "GameName",
    "Model1",
    "Model2",
    "Model3",
    "Model4",
    "MakeUpRoom",
    "DressUpRoom",
    "NecklaceRoom",
    "BraceletRoom",
    "EarringsRoom",
    "TiaraRoom",
    "ChooseNecklaceModel",
    "ChooseBraceletModel",
    "ChooseEarringsModel",
    "ChooseTiaraModel",
    "Hammering",
    "Welding",
    "RustRemoval",
    "ToolTake",
    "MoveMenu",
    "MainStoneIconClick",
    "ColorIconClick",
    "ColorChosen",
    "SideStonesAndClothesChosen",
    "MainStoneDecorationFinished",
    "MakeUpChosen",
    "DressUpShout",
};
} // namespace

std::vector<std::string> GameApp::SoundNames() {
    return {std::begin(kScriptSoundNames), std::end(kScriptSoundNames)};
}

SoundState GameApp::Sound(const std::string& name) {
    SoundState state;
    if (std::find(std::begin(kScriptSoundNames), std::end(kScriptSoundNames), name) ==
        std::end(kScriptSoundNames)) {
        state.source = SoundState::Source::UnknownName;
        return state;
    }
    game::SoundManager* player = engine ? engine::FindFirst<game::SoundManager>() : nullptr;
    if (!player) {
        state.source = SoundState::Source::NoPlayer;
        return state;
    }
    std::vector<engine::AudioSource*> sources;
    if (name == "MenuMusic") {
        sources.push_back(player->menuMusic.Get());
    } else if (name == "GameplayMusic") {
        sources.push_back(player->gameplayMusic.Get());
    } else if (name == "DressUpShout") {
        for (const auto& shout : player->dressUpShouts)
            sources.push_back(shout.Get());
    } else {
        sources.push_back(player->SourceFor(name));
    }
    std::erase(sources, nullptr);
    if (sources.empty()) {
        state.source = SoundState::Source::NoSource;
        return state;
    }
    // The shouts count as one sound: playing while any plays, muted when every one is.
    state.playing = std::any_of(sources.begin(), sources.end(), [](auto* s) { return s->IsPlaying(); });
    state.muted = std::all_of(sources.begin(), sources.end(), [](auto* s) { return s->mute; });
    return state;
}

} // namespace app
