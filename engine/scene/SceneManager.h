#pragma once
// Loads scenes by name from content/scenes/<Name>.scene.json. Names come only from the list of
// scene files found at start-up, so a name is never used as a path unchecked.
//
// A load requested during a frame replaces the active scene at the end of that frame (the new
// scene wakes at once; its Start runs in the next frame). An asynchronous load reads and parses the
// file on a worker thread and replaces the scene at the end of the first frame after it is ready;
// without background loads (a program without threads) it reads the file at once and replaces the
// scene at the end of the frame that asked, as a plain load does.
// A load of an unknown or empty name changes nothing and returns the error for the caller to log.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Threads.h"
#include "engine/scene/SceneFile.h"

#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The state of an asynchronous load, shared with whoever asked for it.
struct AsyncLoad {
    std::string sceneName;
    bool isDone = false;
    float progress = 0;
};

class SceneManager final : public EngineSystem {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Get();
    static bool Exists();

    /// Requests a load at the end of this frame. The error message, when there is one.
    std::optional<std::string> LoadScene(std::string_view name);
    /// Starts an asynchronous load; `error` gets the message when the name is not known.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name, std::string* error = nullptr);
    /// Whether asynchronous loads read their file on a thread of their own (the default where the
    /// program has threads).
    void SetBackgroundLoads(bool on);
    /// Loads at once, outside the frame loop (start-up, tools, tests).
    std::optional<std::string> LoadSceneNow(std::string_view name);

    const std::string& ActiveSceneName() const;
    bool IsKnown(std::string_view name) const;
    const std::vector<std::string>& KnownScenes() const { return known; }
    /// The faults of the last load (each was also logged).
    const LoadReport& LastReport() const { return lastReport; }
    /// Re-reads the list of scene files (after the content folder changed).
    void Rescan();

    /// Fired after each load, once the new scene is awake, with its name.
    Event<const std::string&> sceneLoaded;

    void EndFrame() override;

private:
    std::optional<std::string> Check(std::string_view name) const;
    void Apply(const std::string& name, const nlohmann::json* parsed);

    Engine& engine;
    std::vector<std::string> known;
    std::optional<std::string> pendingName;
    struct AsyncJob {
        std::shared_ptr<AsyncLoad> state;
        std::future<std::optional<nlohmann::json>> parsed;
    };
    std::vector<AsyncJob> asyncJobs;
    bool backgroundLoads = kHasThreads;
    LoadReport lastReport;
};

} // namespace engine
