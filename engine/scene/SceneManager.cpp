/*
 * Turns scene names into live scenes, either at once or at the end of a frame. Every load first
 * passes Check against the list built by Rescan, and only then is a name turned into a file path.
 * LoadScene leaves a pending name and LoadSceneAsync queues a job whose future delivers the parsed
 * JSON; EndFrame picks up both and hands them to Apply, as LoadSceneNow does directly. Apply
 * builds the scene, logs its faults, swaps it into the engine and fires the event.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentJson.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
SceneManager* instance = nullptr;
constexpr std::string_view kSuffix = ".scene.json";

std::string FileOf(std::string_view name) {
    return "scenes/" + std::string(name) + std::string(kSuffix);
}

// Letters, digits, '_' and '-' only: without dots or slashes, the path FileOf makes cannot leave
// the scenes folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}
} // namespace

SceneManager::SceneManager(Engine& engine) : engine(engine) {
    assert(!instance && "only one SceneManager may exist at a time");
    instance = this;
    engine.AddSystem(this);
    // The content root must be set before this runs, or the list stays without its scenes until
    // Rescan is called again.
    Rescan();
}

SceneManager::~SceneManager() {
    for (auto& job : asyncJobs)
        if (job.parsed.valid()) job.parsed.wait();
    engine.RemoveSystem(this);
    if (instance == this) instance = nullptr;
}

SceneManager& SceneManager::Get() {
    assert(instance && "no SceneManager: the game creates one with the engine");
    return *instance;
}
bool SceneManager::Exists() {
    return instance != nullptr;
}

void SceneManager::Rescan() {
    known.clear();
    std::error_code ec;
    const auto dir = Content::Root() / "scenes";
    // With the error_code overloads a missing folder doesn't throw; the loop ends and the list
    // stays empty.
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The strict size test drops a file named just ".scene.json". "Play.scene.json" has 15
        // characters, the suffix 11, which leaves "Play".
        if (file.size() > kSuffix.size() && file.ends_with(kSuffix)) {
            const std::string name = file.substr(0, file.size() - kSuffix.size());
            if (IsPlainName(name)) known.push_back(name);
        }
    }
    std::sort(known.begin(), known.end());
}

bool SceneManager::IsKnown(std::string_view name) const {
    return std::find(known.begin(), known.end(), name) != known.end();
}

std::optional<std::string> SceneManager::Check(std::string_view name) const {
    if (name.empty()) return std::string("no scene name given");
    if (!IsKnown(name))
        return "Scene '" + std::string(name) +
               "' couldn't be loaded: it is not in the scene list (content/scenes)";
    return std::nullopt;
}

std::optional<std::string> SceneManager::LoadScene(std::string_view name) {
    if (auto error = Check(name)) return error;
    // A second request in the same frame replaces the first; a refused name leaves the earlier
    // request standing.
    pendingName = std::string(name);
    return std::nullopt;
}

std::optional<std::string> SceneManager::LoadSceneNow(std::string_view name) {
    if (auto error = Check(name)) return error;
    // An empty result means only that the name was accepted: a file that fails to load shows up in
    // LastReport and the log. A pending LoadScene request still runs at the next EndFrame.
    Apply(std::string(name), nullptr);
    return std::nullopt;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name, std::string* error) {
    auto state = std::make_shared<AsyncLoad>();
    state->sceneName = std::string(name);
    if (auto e = Check(name)) {
        if (error) *error = *e;
        state->isDone = true;
        return nullptr;
    }
    // The file is resolved here, on the main thread; the worker only reads and parses it.
    const auto path = Content::Resolve(FileOf(name));
    // The path is captured by value, so the worker shares no data with the manager.
    auto parse = [file = *path]() -> std::optional<nlohmann::json> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that does not parse is read again on the main thread, which reports why.
        ContentJsonFault fault;
        return ContentJson::Parse(text, fault);
    };
    AsyncJob job;
    job.state = state;
    if (backgroundLoads) {
        job.parsed = std::async(std::launch::async, std::move(parse));
    } else {
        // An already fulfilled promise lets EndFrame treat both kinds of job alike.
        std::promise<std::optional<nlohmann::json>> done;
        job.parsed = done.get_future();
        done.set_value(parse());
    }
    asyncJobs.push_back(std::move(job));
    return state;
}

void SceneManager::SetBackgroundLoads(bool on) {
    assert((!on || kHasThreads) && "this program has no threads: scene loads stay on the main thread");
    backgroundLoads = on;
}

const std::string& SceneManager::ActiveSceneName() const {
    return engine.ActiveScene().Name();
}

void SceneManager::Apply(const std::string& name, const nlohmann::json* parsed) {
    lastReport = LoadReport{};
    std::unique_ptr<Scene> scene = parsed ? SceneFile::FromJson(*parsed, FileOf(name), name, lastReport)
                                          : SceneFile::Load(FileOf(name), name, lastReport);
    lastReport.Log();
    // On failure the old scene stays active and sceneLoaded does not fire; faults in a scene that
    // was still built do not stop the swap.
    if (!scene) {
        Log::Error("Scene '" + name + "' could not be read; staying in " + engine.ActiveScene().Name());
        return;
    }
    engine.ReplaceActiveScene(std::move(scene));
    sceneLoaded.Invoke(name);
}

void SceneManager::EndFrame() {
    // A finished asynchronous load is applied first; a plain load requested later in the same frame wins.
    for (auto it = asyncJobs.begin(); it != asyncJobs.end();) {
        // A zero wait only polls, so a slow parse never stalls the frame. Jobs ready in the same
        // frame are applied in the order they were requested.
        if (it->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            it->state->progress = 0.5f;
            ++it;
            continue;
        }
        std::optional<nlohmann::json> doc = it->parsed.get();
        // Keeps the shared state alive past the erase, which destroys the job.
        auto state = it->state;
        it = asyncJobs.erase(it);
        if (doc)
            Apply(state->sceneName, &*doc);
        else
            Apply(state->sceneName, nullptr); // reports the fault with its place
        state->progress = 1;
        // Set after a failed load too, so it means finished, not succeeded.
        state->isDone = true;
    }
    if (pendingName) {
        const std::string name = std::move(*pendingName);
        // Cleared before Apply, so that a load requested by a sceneLoaded handler is kept for the
        // next EndFrame.
        pendingName.reset();
        Apply(name, nullptr);
    }
}

} // namespace engine
