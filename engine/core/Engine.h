#pragma once
// The engine instance: scenes, the frame loop, destruction at the end of the frame, instantiation.
//
// Frame order (one call of Frame(dt); tests depend on it):
//   1. systems poll platform events (pointer, keys, pause/resume, quit);
//   2. physics: while the accumulator holds a step of 0.02 s: FixedUpdate, the systems' physics
//      step (trigger contacts dispatched after it), then routines waiting for the physics step;
//   3. systems dispatch input to handlers (pointer events, clicks, drags);
//   4. Start for behaviours that became active since the last frame, then Update;
//   5. routines waiting on time, the next frame or a condition resume;
//   6. systems advance animations and effects;
//   7. systems draw;
//   8. end of frame: routines waiting for it resume; destroyed nodes and components go; systems
//      finish the frame (the scene manager replaces the scene when a load was requested; the new
//      scene wakes at once, and its Start runs in the next frame); last, systems see the finished
//      frame (the store writes what the frame changed).

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Component;
class Scene;

/// A deep copy of a node tree (detached, not woken); references inside it point at the copy.
std::unique_ptr<Node> CloneTree(const Node& original);

/// A part of the engine that takes its turn in the frame (platform, physics, input, animation,
/// rendering, scene loading). Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollEvents() {}
    virtual void PhysicsStep() {}
    virtual void DispatchInput() {}
    virtual void Animate(float /*dt*/) {}
    virtual void Draw() {}
    virtual void EndFrame() {}
    /// After every system's EndFrame: nothing more happens in this frame.
    virtual void AfterFrame() {}
    /// The application went to the background (true) or came back (false), after the components
    /// and the `applicationPaused` listeners heard it.
    virtual void ApplicationPaused(bool /*paused*/) {}
    /// A normal quit, after the components and the `applicationQuitting` listeners heard it.
    virtual void ApplicationQuitting() {}
    /// A scene's nodes are about to be destroyed (scene replaced or engine shut down).
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    /// Runs one frame of `dt` real seconds (see the frame order above).
    void Frame(float dt);

    // --- scenes ----------------------------------------------------------------------------
    /// The scene most recently loaded (never null: an empty "Untitled" scene at start).
    Scene& ActiveScene() const { return *active; }
    /// Holds the nodes kept across scene loads ("DontDestroyOnLoad").
    Scene& PersistentScene() const { return *persistent; }
    /// Destroys the active scene (OnDisable, OnDestroy) and makes `scene` live in its place.
    void ReplaceActiveScene(std::unique_ptr<Scene> scene);
    /// Destroys every scene, persistent one included (shutdown, while the systems still exist).
    void UnloadAllScenes();
    /// Moves a root node (or the root of `node`) into the persistent scene.
    void DontDestroyOnLoad(Node* node);

    /// The first active node with this name among the loaded scenes; a name with slashes is a path
    /// whose first part names a root. Inactive nodes are not found.
    Node* Find(std::string_view nameOrPath) const;
    /// The node at a slash path from a root of a loaded scene, inactive ones included.
    Node* FindPath(std::string_view path) const;
    /// Calls `fn` for every node of every loaded scene, depth first (inactive ones included).
    void ForEachNode(const std::function<void(Node&)>& fn) const;

    // --- objects ---------------------------------------------------------------------------
    /// Marks a node for destruction at the end of the frame; it and its children stay until then.
    void Destroy(Node* node);
    void Destroy(Component* component);
    /// Destroys at once; only for the engine and tools, never from inside a traversal.
    void DestroyImmediate(Node* node);
    /// A deep copy of `original` under `parent` (nullptr: a root of the active scene), placed in
    /// the parent's local space with the original's local placement. References that point inside
    /// the original are remapped to the copy.
    Node* Instantiate(const Node& original, Node* parent);

    // --- application -----------------------------------------------------------------------
    /// The application goes to the background: OnApplicationPause(true), the pause listeners, then
    /// the systems (the store flushes there).
    void Pause();
    void Resume();
    bool IsPaused() const { return paused; }
    /// Normal quit: OnApplicationQuit, the quit listeners, then the systems (the store flushes).
    void Quit();
    bool QuitRequested() const { return quitRequested; }
    Event<bool> applicationPaused; ///< true on pause, false on resume
    Event<> applicationQuitting;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    RoutineScheduler& Routines() { return routines; }

    /// Physics steps per frame are capped so a long stall does not snowball.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

private:
    void CollectComponents();
    void CollectFrom(const Node& node);
    void RunEndOfFrameDestruction();
    void BroadcastPause(bool paused);
    void UnloadScene(Scene& scene);

    RoutineScheduler routines;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::vector<EngineSystem*> systems;
    std::vector<Ref<Node>> pendingNodeDestroy;
    std::vector<Ref<Component>> pendingComponentDestroy;
    std::vector<Component*> frameComponents; // reused every frame, no allocation in steady state
    double physicsAccumulator = 0;
    bool paused = false;
    bool quitRequested = false;
};

} // namespace engine
