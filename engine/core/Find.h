#pragma once
// Finding a component by its type among the loaded scenes: how code reaches the services a game
// keeps one of (a sound player, an ad service) without a pointer handed down to it.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
template <class T> T* FindFirstBelow(const Node& node) {
    if (T* found = node.GetComponent<T>()) return found;
    for (const auto& child : node.Children())
        if (T* found = FindFirstBelow<T>(*child)) return found;
    return nullptr;
}
} // namespace detail

/// The first component of type T among the loaded scenes: the persistent scene's roots first, then
/// the active scene's, each tree depth first, inactive nodes included. nullptr when there is none
/// or no engine runs. It searches on every call, so it answers for the scenes loaded now (a service
/// kept in the persistent scene is found at once).
template <class T> T* FindFirst() {
    if (!Engine::Exists()) return nullptr;
    const Engine& engine = Engine::Get();
    for (const Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()})
        for (const auto& root : scene->Roots())
            if (T* found = detail::FindFirstBelow<T>(*root)) return found;
    return nullptr;
}

} // namespace engine
