#pragma once
// Components are the pieces of state and logic attached to nodes.
//
// Lifecycle, in the order the engine calls it (every hook runs on the main thread):
//   Awake        once, when the component first finds itself active in a loaded scene (at scene
//                build, at AddComponent or Instantiate, or when its node is first activated);
//   OnEnable     right after Awake, and whenever it becomes active and enabled again;
//   Start        once, before its first Update, in the frame after it became active and enabled;
//   FixedUpdate  at every physics step of 0.02 s while active and enabled;
//   Update       once a frame while active and enabled;
//   OnDisable    when it stops being active and enabled (deactivation, disabling, destruction);
//   OnDestroy    when it is destroyed at the end of the frame (only if it had woken);
//   OnApplicationPause(true/false), OnApplicationQuit: to every active component.
// Within one pass the order is the scene order (scenes in load order, nodes depth first, components
// in the order they were added).

#include "engine/core/Object.h"

#include <string_view>
#include <vector>

namespace engine {

class Node;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node* GetNode() const { return node; }
    /// The registered type of this component (set when the engine creates it).
    const TypeInfo& Type() const { return *type; }
    const TypeInfo* TypePtr() const { return type; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    /// Ends the routines a behaviour runs (deactivation, destruction); nothing for other components.
    /// A virtual call instead of a dynamic_cast on every component of a subtree that goes away.
    virtual void EndRoutines() {}

    friend class Node;
    friend class Engine;
    friend struct Lifecycle;
    friend class Instantiator;
    template <class T> friend class TypeBuilder;

    Node* node = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false; ///< OnEnable ran and OnDisable has not yet
};

} // namespace engine
