/*
 * Runs the frame loop and owns the two scenes, the persistent and the active one, whose trees hold
 * the nodes. Each pass over components first gathers the enabled ones into a shared list, then
 * checks each again just before its call, because an earlier hook may have changed it. Destroy
 * only queues, and the queues are emptied near the end of Frame, so the raw pointers gathered for
 * a pass outlive a Destroy made during it. Systems are borrowed pointers, called in the order they
 * were added, and also hear about scene unloading, pausing and quitting.
 */
#include "engine/core/Engine.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Engine* instance = nullptr;

// The engine's frame clock as the routine scheduler reads it: waits are counted in the frames and
// physics steps the engine runs, on the game and real time it keeps.
class FrameClock final : public RoutineClock {
public:
    std::uint64_t FrameCount() const override { return Time::FrameCount(); }
    std::uint64_t FixedStepCount() const override { return Time::FixedStepCount(); }
    double GameTime() const override { return Time::GameTime(); }
    double RealTime() const override { return Time::RealTime(); }
};

const RoutineClock& TheFrameClock() {
    // The scheduler is built on this reference, so the clock is a static that outlives any one
    // engine's construction.
    static const FrameClock clock;
    return clock;
}
} // namespace

/// Copies a node tree and then points references inside the copy at the copied objects.
class Instantiator {
public:
    // Two passes are needed: a field may refer to a node that is copied later in the walk, so
    // references are remapped only once the table holds the whole tree. Every node and component
    // takes one table entry: 3 nodes with 4 components reserve 7 entries and 4 pairs.
    std::unique_ptr<Node> Copy(const Node& original) {
        std::size_t nodes = 0, components = 0;
        Count(original, nodes, components);
        table.Reserve(nodes + components);
        componentPairs.reserve(components);
        auto copy = CopyTree(original);
        for (auto& [from, to] : componentPairs) {
            for (const FieldInfo& f : from->Type().fields)
                if (f.remap) f.remap(*to, table);
        }
        return copy;
    }

private:
    static void Count(const Node& n, std::size_t& nodes, std::size_t& components) {
        ++nodes;
        components += n.components.size();
        for (const auto& child : n.children)
            Count(*child, nodes, components);
    }

    // The copy has no parent at its top and is attached to no scene here; the caller decides where
    // it goes. Components and children keep the original's order, which is also their calling
    // order.
    std::unique_ptr<Node> CopyTree(const Node& n) {
        auto copy = std::make_unique<Node>(n.name);
        table.Add(n.Id(), copy.get());
        copy->localPosition = n.localPosition;
        copy->localRotation = n.localRotation;
        copy->localScale = n.localScale;
        copy->rect = n.rect;
        copy->hasRect = n.hasRect;
        copy->activeSelf = n.activeSelf;
        for (const auto& c : n.components) {
            std::unique_ptr<Component> cc = c->Type().clone(*c);
            cc->type = c->type;
            cc->node = copy.get();
            table.Add(c->Id(), cc.get());
            componentPairs.emplace_back(c.get(), cc.get());
            copy->components.push_back(std::move(cc));
        }
        copy->components.reserve(n.components.size());
        copy->children.reserve(n.children.size());
        for (const auto& child : n.children) {
            auto cc = CopyTree(*child);
            cc->parent = copy.get();
            copy->children.push_back(std::move(cc));
        }
        return copy;
    }

    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> componentPairs;
};

std::unique_ptr<Node> CloneTree(const Node& original) {
    Instantiator inst;
    return inst.Copy(original);
}

Engine::Engine()
    : routines(TheFrameClock()), persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      active(std::make_unique<Scene>("Untitled")) {
    assert(!instance && "only one engine::Engine may exist at a time");
    instance = this;
    persistent->live = true;
    active->live = true;
}

Engine::~Engine() {
    // The scenes go while `instance` is still set, so OnDisable and OnDestroy hooks can call
    // Engine::Get. UnloadScene also calls every registered system, so a system destroyed earlier
    // must have been removed first.
    UnloadScene(*active);
    UnloadScene(*persistent);
    routines.Clear();
    if (instance == this) instance = nullptr;
}

Engine& Engine::Get() {
    assert(instance && "no engine: create an engine::Engine first");
    return *instance;
}

bool Engine::Exists() {
    return instance != nullptr;
}

void Engine::AddSystem(EngineSystem* system) {
    // The pointer is not owned, and a system added twice is called twice. The frame loops walk
    // this vector directly, so do not add or remove systems from inside a system's hook.
    systems.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems, system);
}

void Engine::CollectFrom(const Node& n) {
    // Returning here drops the whole subtree, so children of an inactive or doomed node are not
    // visited.
    if (!n.activeSelf || n.destroyPending) return;
    for (const auto& c : n.components)
        if (c->enabled) frameComponents.push_back(c.get());
    for (const auto& child : n.children)
        CollectFrom(*child);
}

void Engine::CollectComponents() {
    // Each call refills the same list, so its contents are good for one pass only; persistent
    // nodes come before those of the active scene.
    frameComponents.clear();
    for (Scene* s : {persistent.get(), active.get()})
        for (const auto& r : s->roots)
            CollectFrom(*r);
}

namespace {
// Enabled, active in the hierarchy and not marked for destruction (nor under a node that is): a
// node on its way out keeps its state until the end of the frame but takes no more turns.
bool TakesTurns(const Component* c) {
    if (!c->Enabled()) return false;
    for (const Node* n = c->GetNode(); n; n = n->Parent())
        if (!n->ActiveSelf() || n->IsDestroyPending()) return false;
    return true;
}
} // namespace

void Engine::Frame(float dt) {
    Time::BeginFrame(dt);

    // 1. platform events
    for (EngineSystem* s : systems)
        s->PollEvents();

    // 2. physics steps
    physicsAccumulator += static_cast<double>(dt) * Time::TimeScale();
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. From an
    // empty accumulator at time scale 1, a dt of 0.05 runs two steps and carries about 0.01 over;
    // at scale 0 nothing accumulates.
    while (physicsAccumulator >= Time::kFixedDeltaTime - 1e-6) {
        physicsAccumulator -= Time::kFixedDeltaTime;
        // Time beyond the cap is dropped, not carried over: a dt of 0.5 holds 25 steps, of which 8
        // run, and the ninth pass clears the rest.
        if (++steps > kMaxPhysicsStepsPerFrame) {
            physicsAccumulator = 0;
            break;
        }
        Time::BeginFixedStep();
        // Gathered afresh for each step, since the previous step may have added, disabled or
        // doomed components. FixedUpdate also waits for `started`, so it cannot come before Start,
        // which runs further down the frame.
        CollectComponents();
        for (Component* c : frameComponents)
            if (c->TypePtr()->hasFixedUpdate && c->started && TakesTurns(c)) c->FixedUpdate();
        for (EngineSystem* s : systems)
            s->PhysicsStep();
        routines.ResumeFixedStep();
        Time::EndFixedStep();
    }

    // 3. input
    for (EngineSystem* s : systems)
        s->DispatchInput();

    // 4. Start, then Update
    CollectComponents();
    // All the Starts finish before the first Update, so an Update can rely on what the others in
    // this list set up in Start. Components created or enabled during these loops are not in the
    // list and wait for a later frame. The flag is set before the call so that Start runs once.
    for (Component* c : frameComponents) {
        if (!c->started && c->awoken && TakesTurns(c)) {
            c->started = true;
            c->Start();
        }
    }
    for (Component* c : frameComponents)
        if (c->started && c->TypePtr()->hasUpdate && TakesTurns(c)) c->Update();

    // 5. routines on time and frames
    routines.ResumeFrame();

    // 6. animation and effects
    for (EngineSystem* s : systems)
        s->Animate(Time::DeltaTime());

    // 7. drawing
    for (EngineSystem* s : systems)
        s->Draw();

    // 8. end of frame
    routines.ResumeEndOfFrame();
    // Destruction comes before EndFrame, so systems finish the frame with the doomed objects
    // already gone.
    RunEndOfFrameDestruction();
    for (EngineSystem* s : systems)
        s->EndFrame();
    for (EngineSystem* s : systems)
        s->AfterFrame();
}

void Engine::Destroy(Node* node) {
    if (!node || node->destroyPending) return;
    // The mark makes a second request a no-op and stops the subtree's turns at once, because both
    // CollectFrom and TakesTurns read it.
    node->destroyPending = true;
    pendingNodeDestroy.emplace_back(node);
}

void Engine::Destroy(Component* component) {
    if (!component) return;
    // A component carries no pending mark: it keeps taking turns until the end of the frame, and
    // asking twice queues it twice.
    pendingComponentDestroy.emplace_back(component);
}

void Engine::RunEndOfFrameDestruction() {
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!pendingNodeDestroy.empty() || !pendingComponentDestroy.empty()) {
        // The batch is moved out first, so a hook that calls Destroy adds to an empty queue for
        // the next round instead of growing the vector being walked.
        auto components = std::move(pendingComponentDestroy);
        pendingComponentDestroy.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            Node* n = c->GetNode();
            // The order is OnDisable, end of routines, OnDestroy, then deletion by the erase
            // below. `awoken` is cleared before the hook so that OnDestroy is not run again for
            // this component.
            Lifecycle::DisableComponent(c);
            c->EndRoutines();
            if (c->awoken) {
                c->awoken = false;
                c->OnDestroy();
            }
            if (n) {
                auto& list = n->components;
                // The position is looked up only now, because the hooks above may have changed the
                // node's component list.
                auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
        auto nodes = std::move(pendingNodeDestroy);
        pendingNodeDestroy.clear();
        for (auto& ref : nodes)
            if (Node* n = ref.Get()) DestroyImmediate(n);
    }
}

void Engine::DestroyImmediate(Node* node) {
    if (!node) return;
    // Hooks run while the node is still attached, so they can reach its parent and siblings.
    if (node->ActiveInHierarchy() && Lifecycle::InLiveScene(node)) Lifecycle::Deactivate(node);
    Lifecycle::NotifyDestroy(node);
    std::vector<std::unique_ptr<Node>>* siblings = nullptr;
    if (node->parent)
        siblings = &node->parent->children;
    else if (node->scene)
        siblings = &node->scene->roots;
    // A node with neither parent nor scene is owned by someone else, so it has its hooks run but
    // is not deleted here.
    if (!siblings) return;
    auto it =
        std::find_if(siblings->begin(), siblings->end(), [node](const auto& p) { return p.get() == node; });
    if (it == siblings->end()) return;
    // Ownership leaves the list before the node dies, so destructors see a sibling list without a
    // half-destroyed entry.
    std::unique_ptr<Node> doomed = std::move(*it);
    siblings->erase(it);
    doomed.reset();
}

Node* Engine::Instantiate(const Node& original, Node* parent) {
    Instantiator inst;
    std::unique_ptr<Node> copy = inst.Copy(original);
    // Taken before the move; handing over the unique_ptr does not change the node's address.
    Node* c = copy.get();
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        active->AdoptRoot(std::move(copy));
    }
    return c;
}

void Engine::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node->Root();
    // A root that is already persistent, or a detached tree with no scene, is left as it is.
    if (root->scene == persistent.get()) return;
    if (!root->scene) return;
    auto& roots = root->scene->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    // The same node objects change scenes, so pointers to them stay valid.
    std::unique_ptr<Node> moved = std::move(*it);
    roots.erase(it);
    moved->SetSceneRecursive(persistent.get());
    persistent->roots.push_back(std::move(moved));
}

void Engine::UnloadScene(Scene& scene) {
    // Systems are told first, while every node still exists. Then the active roots are
    // deactivated, all roots get their destroy notice, and only then is memory released, so a hook
    // can still reach nodes in other roots.
    for (EngineSystem* s : systems)
        s->SceneUnloading(scene);
    for (auto& r : scene.roots)
        if (r->ActiveInHierarchy()) Lifecycle::Deactivate(r.get());
    for (auto& r : scene.roots)
        Lifecycle::NotifyDestroy(r.get());
    scene.live = false;
    scene.roots.clear();
}

void Engine::UnloadAllScenes() {
    UnloadScene(*active);
    UnloadScene(*persistent);
    // UnloadScene clears `live`; both scene objects stay in use, now empty, so they are marked
    // live again.
    active->live = true;
    persistent->live = true;
}

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    // While the old scene's hooks run, ActiveScene still returns the old scene. `scene` must not
    // be null, as it is dereferenced right after the move.
    UnloadScene(*active);
    active = std::move(scene);
    active->live = true;
    // A root may leave during its own Awake (DontDestroyOnLoad), so walk a snapshot of the roots.
    std::vector<Ref<Node>> roots;
    roots.reserve(active->roots.size());
    for (const auto& r : active->roots)
        roots.emplace_back(r.get());
    for (const Ref<Node>& r : roots)
        if (Node* n = r.Get()) Lifecycle::Activate(n);
}

Node* Engine::Find(std::string_view nameOrPath) const {
    // Any slash selects the path search, so "/Menu" matches only a root, while "Menu" matches at
    // any depth. If the first node on the path is inactive, the result is null and no other match
    // is tried.
    if (nameOrPath.find('/') != std::string_view::npos) {
        Node* n = FindPath(nameOrPath);
        return n && n->ActiveInHierarchy() ? n : nullptr;
    }
    Node* found = nullptr;
    // Parents are tested before their children, and an inactive node hides its whole subtree. The
    // active scene is searched before the persistent one.
    const std::function<bool(Node&)> visit = [&](Node& n) {
        if (!n.ActiveSelf()) return false;
        if (n.Name() == nameOrPath) {
            found = &n;
            return true;
        }
        for (const auto& c : n.Children())
            if (visit(*c)) return true;
        return false;
    };
    for (Scene* s : {active.get(), persistent.get()})
        for (const auto& r : s->Roots())
            if (visit(*r)) return found;
    return nullptr;
}

Node* Engine::FindPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // "/UI/Panel/Title" loses its leading slash and splits into root "UI" and rest "Panel/Title".
    // When several roots share the name, the next is tried if the rest is not found under the
    // first.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : {active.get(), persistent.get()})
        for (const auto& r : s->Roots())
            if (r->Name() == rootName)
                if (Node* n = r->Find(rest)) return n;
    return nullptr;
}

void Engine::ForEachNode(const std::function<void(Node&)>& fn) const {
    const std::function<void(Node&)> visit = [&](Node& n) {
        fn(n);
        // The count is read again on each turn, so `fn` may append children and they are visited
        // too. The root lists are walked by iterator, so `fn` must not add or remove roots.
        for (std::size_t i = 0; i < n.ChildCount(); ++i)
            visit(*n.Child(i));
    };
    for (Scene* s : {persistent.get(), active.get()})
        for (const auto& i : s->Roots())
            visit(*i);
}

void Engine::BroadcastPause(bool value) {
    CollectComponents();
    // Walks a copy, because a hook may call Quit or Resume, which refills frameComponents.
    const auto list = frameComponents;
    for (Component* c : list)
        if (c->IsActiveAndEnabled()) c->OnApplicationPause(value);
    applicationPaused.Invoke(value);
    for (EngineSystem* s : systems)
        s->ApplicationPaused(value);
}

void Engine::Pause() {
    if (paused) return;
    // Set before the broadcast, so hooks already see IsPaused as true and a nested Pause returns
    // at once.
    paused = true;
    BroadcastPause(true);
}

void Engine::Resume() {
    if (!paused) return;
    paused = false;
    BroadcastPause(false);
}

void Engine::Quit() {
    if (quitRequested) return;
    // Set once and not reset, so quitting is announced a single time. Frame does not look at it;
    // whoever drives the loop has to check QuitRequested.
    quitRequested = true;
    CollectComponents();
    const auto list = frameComponents;
    for (Component* c : list)
        if (c->IsActiveAndEnabled()) c->OnApplicationQuit();
    applicationQuitting.Invoke();
    for (EngineSystem* s : systems)
        s->ApplicationQuitting();
}

} // namespace engine
