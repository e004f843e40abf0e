#pragma once
// Scene loads as the shell requests them: never failing toward the caller, every refusal logged.

#include <string>
#include <string_view>

namespace engine {
class Node;
} // namespace engine

namespace game {

/// Requests a load of `name` at the end of this frame. An empty name logs "Can't load scene: Level
/// name to set"; an engine refusal logs "Can't load scene: " and its message. Nothing else happens.
void LoadSceneLogged(std::string_view name);
/// The same for an asynchronous load, whose progress nobody watches.
void LoadSceneAsyncLogged(std::string_view name);
/// The name of the scene loaded last ("Untitled" before any load).
const std::string& ActiveSceneName();
/// The first active node named "Canvas", or nullptr.
engine::Node* FindCanvas();

} // namespace game
