#pragma once
// Internal: the activation walks that call Awake/OnEnable/OnDisable in scene order.

namespace engine {

class Node;
class Component;

struct Lifecycle {
    /// `node` became active in a live scene: wake and enable it and its active subtree.
    static void Activate(Node* node);
    /// `node` stops being active: disable it and its active subtree, ending their routines.
    static void Deactivate(Node* node);
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    /// OnDestroy for every woken component below and including `node`.
    static void NotifyDestroy(Node* node);
    static bool InLiveScene(const Node* node);
};

} // namespace engine
