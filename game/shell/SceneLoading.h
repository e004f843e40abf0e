#pragma once
// Scene loads as the shell requests them: never failing toward the caller, every refusal logged.

#include <string>
#include <string_view>

namespace engine {
class Node;
class Behaviour;
} // namespace engine

namespace game {

/// Requests a load of `name` at the end of this frame. An empty name logs "Can't load scene: Level
/// name to set"; an engine refusal logs "Can't load scene: " and its message. Nothing else happens.
void LoadSceneLogged(std::string_view name);
/// The same for an asynchronous load, whose progress nobody watches.
void LoadSceneAsyncLogged(std::string_view name);
/// The name of the scene loaded last ("Untitled" before any load).
const std::string& ActiveSceneName();
/// Keeps the owner's root node across scene loads, from the end of the current frame on (before a
/// load requested in that frame is applied). Deferred because moving a root out of a scene while
/// the engine is waking that scene's roots one by one makes it skip the root that follows.
void KeepAcrossSceneLoads(engine::Behaviour& owner);
/// The first active node named "Canvas", or nullptr.
engine::Node* FindCanvas();

} // namespace game
