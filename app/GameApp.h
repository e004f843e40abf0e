#pragma once
// The game application: opens the save, builds the engine and its systems, starts the first scene
// and runs frames. Shaped as init / iterate / quit so that a mobile or web host can drive it.

#include "app/Options.h"
#include "app/PlayScript.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneManager;
class PreferenceStore;
class Platform;
class EngineSystem;
class UrlGate;
} // namespace engine

namespace app {

class GameApp final : public ScriptHost {
public:
    explicit GameApp(Options options);
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Opens the save and starts the first scene. False (with the reason logged) when it cannot.
    bool Init();
    /// One frame: 1/60 s in headless runs, the measured time otherwise.
    void Iterate();
    bool Running() const;
    /// Normal quit: the engine tells the game, the store is flushed, everything is torn down.
    void Shutdown();
    int Run();

    // ScriptHost
    void RunFrames(int count) override;
    void PointerDown(engine::Vec2 canvasPoint) override;
    void PointerMove(engine::Vec2 canvasPoint) override;
    void PointerUp(engine::Vec2 canvasPoint) override;
    engine::Node* HitAt(engine::Vec2 canvasPoint) override;
    void KeyBack() override;
    void Pause() override;
    void Resume() override;
    void Quit() override;
    void Restart() override;
    void SetClock(std::int64_t localEpochSeconds) override;
    std::optional<std::string> LoadScene(const std::string& name) override;
    bool Screenshot(const std::string& file) override;
    std::vector<std::string> SoundNames() override;
    SoundState Sound(const std::string& name) override;

    static std::string DefaultDataDir();
    /// Draws every princess in her default look and every catalogue item, labelled, into one PNG.
    int MakeContactSheet(const std::string& file);
    /// Loads every scene and prefab of the content folder; prints each fault. The number of faults.
    static int CheckContent();
    /// The scene a launch starts in (content/game.json "firstScene", or --scene).
    std::string FirstScene() const;

private:
    Options options;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::SceneManager> scenes;
    /// Platform, physics, animation, effects and audio, in the order they take their turns.
    std::vector<std::unique_ptr<engine::EngineSystem>> systems;
    engine::Platform* platform = nullptr; ///< one of `systems`
    /// Pages outside the game, behind the grown-up check.
    std::unique_ptr<engine::UrlGate> urls;
    bool quitting = false;
    bool initialised = false;
    double lastTicks = 0;
};

} // namespace app
