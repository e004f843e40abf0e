/*
 * Wraps the scene manager so that a failed load ends in a log line. Both loaders check the name,
 * then that a manager exists, and only then ask for the load. They return nothing, so callers
 * cannot tell whether it worked.
 */
#include "game/shell/SceneLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {
bool CheckName(std::string_view name) {
    if (!name.empty()) return true;
    engine::Log::Error("Can't load scene: Level name to set");
    return false;
}
} // namespace

void LoadSceneLogged(std::string_view name) {
    if (!CheckName(name)) return;
    if (!engine::SceneManager::Exists()) {
        engine::Log::Error("Can't load scene: no scene manager is running");
        return;
    }
    // The result is set only on failure and holds the reason; the asynchronous call uses a bool
    // and an out-parameter instead.
    if (auto error = engine::SceneManager::Get().LoadScene(name))
        engine::Log::Error("Can't load scene: " + *error);
}

void LoadSceneAsyncLogged(std::string_view name) {
    if (!CheckName(name)) return;
    if (!engine::SceneManager::Exists()) {
        engine::Log::Error("Can't load scene: no scene manager is running");
        return;
    }
    std::string error;
    if (!engine::SceneManager::Get().LoadSceneAsync(name, &error))
        engine::Log::Error("Can't load scene: " + error);
}

// Returns a reference, so copy the name to keep it past a scene change.
const std::string& ActiveSceneName() {
    return engine::Engine::Get().ActiveScene().Name();
}

engine::Node* FindCanvas() {
    return engine::Engine::Get().Find("Canvas");
}

} // namespace game
