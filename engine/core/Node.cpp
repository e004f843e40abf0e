/*
 * Holds the tree of scenes, nodes and components, and sends the components their hooks as nodes
 * are attached, moved or switched on and off. A change to the tree first updates links and flags
 * and only then starts a Lifecycle walk, because the walk's checks climb the parent links and read
 * the node's scene. Two flags on each component, `awoken` and `enableNotified`, keep its hooks
 * paired however the walks overlap. Positions and sizes are not cached: each query works them out
 * from the node's own values and its ancestors.
 */
#include "engine/core/Node.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

// --- Lifecycle ------------------------------------------------------------------------------

bool Lifecycle::InLiveScene(const Node* node) {
    return node->GetScene() && node->GetScene()->IsLive();
}

// Awake runs even for a component that is switched off; only OnEnable depends on `enabled`.
void Lifecycle::EnableComponent(Component* c) {
    if (!c->awoken) {
        // Set before the hook, so an Awake that switches its own component off and on does not
        // start a second Awake.
        c->awoken = true;
        c->Awake();
    }
    // Read after Awake, which may have disabled the component, deactivated the node or already led
    // to OnEnable.
    if (c->enabled && !c->enableNotified && c->node && c->node->ActiveInHierarchy()) {
        c->enableNotified = true;
        c->OnEnable();
    }
}

// OnDisable goes only to a component that had OnEnable, so calling this twice sends it once.
void Lifecycle::DisableComponent(Component* c) {
    if (c->enableNotified) {
        c->enableNotified = false;
        c->OnDisable();
    }
}

void Lifecycle::Activate(Node* node) {
    if (!InLiveScene(node) || !node->ActiveInHierarchy()) return;
    // Index loops: a hook may add components or children; those added are woken by their own call.
    for (std::size_t i = 0; i < node->components.size(); ++i) {
        EnableComponent(node->components[i].get());
        if (!node->ActiveInHierarchy()) return; // a hook deactivated us
    }
    for (std::size_t i = 0; i < node->children.size(); ++i) {
        Node* child = node->children[i].get();
        // A child that is switched off keeps its whole subtree asleep; its own SetActive(true)
        // wakes it later.
        if (child->activeSelf && !child->destroyPending) Activate(child);
        if (!node->ActiveInHierarchy()) return;
    }
}

// Routines end even on components that are disabled and so get no OnDisable. Children already
// switched off are passed over, as their subtrees were dealt with when that happened.
void Lifecycle::Deactivate(Node* node) {
    for (auto& component : node->components) {
        Component* c = component.get();
        DisableComponent(c);
        c->EndRoutines();
    }
    for (auto& i : node->children) {
        Node* child = i.get();
        if (child->activeSelf) Deactivate(child);
    }
}

// Goes through inactive nodes too, since a component woken earlier still needs its OnDestroy.
// Clearing `awoken` first makes a repeated walk send nothing. OnDisable is not sent from here.
void Lifecycle::NotifyDestroy(Node* node) {
    for (auto& component : node->components) {
        Component* c = component.get();
        c->EndRoutines();
        if (c->awoken) {
            c->awoken = false;
            c->OnDestroy();
        }
    }
    for (auto& i : node->children)
        NotifyDestroy(i.get());
}

// --- Component ------------------------------------------------------------------------------

Component::Component(const Component& other) : Object(other), type(other.type), enabled(other.enabled) {}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Outside an active node of a live scene only the flag changes; Activate reads it when the
    // node wakes.
    if (!node || !Lifecycle::InLiveScene(node) || !node->ActiveInHierarchy()) return;
    if (value)
        Lifecycle::EnableComponent(this);
    else
        Lifecycle::DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && node && node->ActiveInHierarchy();
}

// --- Node -----------------------------------------------------------------------------------

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so no component outlives the nodes it may point at.
    children.clear();
    components.clear();
}

Node* Node::Child(std::size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

// The list that owns this node: its parent's children, or the scene's roots when it has no parent.
std::vector<std::unique_ptr<Node>>& Node::Siblings() {
    if (parent) return parent->children;
    assert(scene && "a detached node has no siblings: give it a parent or a scene first");
    return scene->roots;
}

std::size_t Node::SiblingSize() const {
    return const_cast<Node*>(this)->Siblings().size();
}

int Node::SiblingIndex() const {
    if (!parent && !scene) return 0;
    auto& sib = const_cast<Node*>(this)->Siblings();
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// `index` is the place after the move, clamped to the list. With A B C D, moving A to 2 first
// leaves B C D and then gives B C A D; an index of 99 becomes 3 and -1 becomes 0.
void Node::SetSiblingIndex(int index) {
    if (!parent && !scene) return;
    auto& sib = Siblings();
    const int from = SiblingIndex();
    const int last = static_cast<int>(sib.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(self));
}

// No Activate is needed: the new node starts without components, and AttachComponent wakes those
// added later.
Node* Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(std::move(childName));
    Node* c = child.get();
    c->parent = this;
    c->scene = scene;
    children.push_back(std::move(child));
    return c;
}

Node* Node::AdoptChild(std::unique_ptr<Node> child) {
    Node* c = child.get();
    c->parent = this;
    // The parent, the scene of the whole subtree and the place in `children` are all set before
    // Activate, so hooks find the node already in its new position.
    c->SetSceneRecursive(scene);
    children.push_back(std::move(child));
    if (Lifecycle::InLiveScene(c) && c->ActiveInHierarchy()) Lifecycle::Activate(c);
    return c;
}

void Node::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children)
        c->SetSceneRecursive(s);
}

Affine Node::ParentToWorld() const {
    return parent ? parent->LocalToWorld() : Affine{};
}

// Moves the node to the end of its new parent's children, or of its scene's roots when `newParent`
// is null. Refused moves log an error and change nothing.
void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("cannot move " + Path() + " under its own descendant " + newParent->Path());
        return;
    }
    if (!newParent && !scene) {
        Log::Error("cannot make " + Path() + " a root: it belongs to no scene");
        return;
    }
    // Both are taken before relinking, since they depend on the old ancestors.
    const Affine world = LocalToWorld();
    const bool wasActive = ActiveInHierarchy() && Lifecycle::InLiveScene(this);

    std::unique_ptr<Node> self;
    if (parent || scene) {
        auto& sib = Siblings();
        auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
        assert(it != sib.end() && "node missing from its parent's children");
        // Ownership is moved out before the erase; erasing the entry while it still held the node
        // would destroy it.
        self = std::move(*it);
        sib.erase(it);
    } else {
        self.reset(this); // a detached node owned by nobody (should not happen): adopt it
    }
    parent = newParent;
    Scene* newScene = newParent ? newParent->scene : scene;
    if (newParent)
        newParent->children.push_back(std::move(self));
    else
        scene->roots.push_back(std::move(self));
    // The new parent may belong to another scene, so the whole subtree is told.
    SetSceneRecursive(newScene);

    if (keepWorld) {
        // Undoing the new parent's transform gives the local one: a node at world x 10 put under
        // an unscaled, unrotated parent at x 4 gets local x 6. SetLocalPosition then stores it as
        // an anchored position if both have rects.
        const Affine local = ParentToWorld().Inverse() * world;
        SetLocalPosition({local.tx, local.ty});
        localScale = local.Scale();
        localRotation = local.RotationDegrees();
        // A mirrored placement is written as a negative x scale; the rotation then comes from the
        // un-mirrored x axis, or the node would end up turned by half a circle.
        if (local.a * local.d - local.b * local.c < 0) {
            // For a plain x mirror (a = -1, d = 1) Scale gives 1, 1 and the rotation reads 180;
            // this turns them into an x scale of -1 and a rotation of 0.
            localScale.x = -localScale.x;
            localRotation = Affine{-local.a, -local.b, local.c, local.d, 0, 0}.RotationDegrees();
        }
    }

    // Hooks run only if the move changed whether the node is active in a live scene; between two
    // active parents nothing is sent.
    const bool nowActive = ActiveInHierarchy() && Lifecycle::InLiveScene(this);
    if (wasActive && !nowActive) Lifecycle::Deactivate(this);
    if (!wasActive && nowActive) Lifecycle::Activate(this);
}

// Among children with the same name, the first in sibling order wins.
Node* Node::FindChild(std::string_view childName) const {
    for (const auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Walks from this node, not from the root, even when the path starts with a slash. Empty parts and
// "." are skipped, so "a//b" equals "a/b" and an empty path gives this node. A missing name, or
// ".." above a root, ends the walk with nullptr.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    std::size_t start = 0;
    while (n && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (part == "..")
                n = n->parent;
            else
                n = n->FindChild(part);
        }
        start = end + 1;
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    if (!parent) return name;
    return parent->Path() + "/" + name;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent)
        n = n->parent;
    return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent; n; n = n->parent)
        if (n == ancestor) return true;
    return false;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf) return false;
    return true;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive ancestor the node is inactive both before and after, so only its flag
    // changes.
    if (wasActive == nowActive || !Lifecycle::InLiveScene(this)) return;
    if (nowActive)
        Lifecycle::Activate(this);
    else
        Lifecycle::Deactivate(this);
}

// --- transform ------------------------------------------------------------------------------

namespace {
struct AnchorSpan {
    Vec2 min, max;
};
// Turns anchor fractions into points of the parent's rect. For a rect from x -50 with width 100,
// anchors 0 and 1 give -50 and 50, and 0.25 gives -25.
AnchorSpan AnchorsIn(const engine::Rect& pr, const RectData& r) {
    return {{pr.x + r.anchorMin.x * pr.w, pr.y + r.anchorMin.y * pr.h},
            {pr.x + r.anchorMax.x * pr.w, pr.y + r.anchorMax.y * pr.h}};
}
AnchorSpan AnchorsIn(const Node& parent, const RectData& r) {
    return AnchorsIn(parent.LocalRect(), r);
}
} // namespace

// With rects on both sides the position is found from the anchors: a span of -50 to 50, a pivot of
// 0.5 and an anchored offset of 10 give -50 + 50 + 10 = 10.
Vec2 Node::LocalPosition() const {
    if (hasRect && parent && parent->hasRect) {
        const AnchorSpan s = AnchorsIn(*parent, rect);
        return s.min + (s.max - s.min) * rect.pivot + rect.anchoredPosition;
    }
    return localPosition;
}

// The inverse of LocalPosition: it writes whichever field that method reads, so a position set
// here reads back the same up to rounding.
void Node::SetLocalPosition(Vec2 p) {
    if (hasRect && parent && parent->hasRect) {
        const AnchorSpan s = AnchorsIn(*parent, rect);
        rect.anchoredPosition = p - (s.min + (s.max - s.min) * rect.pivot);
        return;
    }
    localPosition = p;
}

Affine Node::LocalMatrix() const {
    return Affine::TRS(LocalPosition(), localRotation, localScale);
}

Affine Node::LocalToWorld() const {
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec2 Node::WorldPosition() const {
    return LocalToWorld().Apply({0, 0});
}

// Under a parent scaled to zero Inverse gives the identity, and `p` is then stored as the local
// position.
void Node::SetWorldPosition(Vec2 p) {
    SetLocalPosition(ParentToWorld().Inverse().Apply(p));
}

// Adds up the stored angles instead of reading the matrix, so mirroring plays no part and the sum
// is not wrapped: 350 and 20 give 370.
float Node::WorldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent)
        r += n->localRotation;
    return r;
}

void Node::SetWorldRotation(float degrees) {
    localRotation = degrees - (parent ? parent->WorldRotation() : 0.0f);
}

// Switching changes which field holds the position, so it is read under the old rule and written
// back under the new one to keep the node in place.
void Node::SetHasRect(bool value) {
    if (hasRect == value) return;
    const Vec2 p = LocalPosition();
    hasRect = value;
    SetLocalPosition(p);
}

// `sizeDelta` is added to the anchor span: a span of 100 and a delta of -20 give 80. When the
// anchors coincide, or the parent has no rect, it is the size itself.
Vec2 Node::RectSize() const {
    if (!hasRect) return {0, 0};
    if (parent && parent->hasRect) {
        const AnchorSpan s = AnchorsIn(*parent, rect);
        return (s.max - s.min) + rect.sizeDelta;
    }
    return rect.sizeDelta;
}

// The pivot is the origin: a width of 80 with a pivot of 0.5 runs from -40 to 40.
engine::Rect Node::LocalRect() const {
    const Vec2 size = RectSize();
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

// Solves RectSize for `sizeDelta`: a wanted size of 60 over a span of 100 stores -40. Axis 0 is x;
// other values mean y.
void Node::SetSizeWithCurrentAnchors(int axis, float size) {
    float span = 0;
    if (parent && parent->hasRect) {
        const AnchorSpan s = AnchorsIn(*parent, rect);
        span = axis == 0 ? s.max.x - s.min.x : s.max.y - s.min.y;
    }
    (axis == 0 ? rect.sizeDelta.x : rect.sizeDelta.y) = size - span;
}

// Like LocalMatrix, but placed in the rect passed in instead of the parent's own. With null the
// anchors are ignored and `localPosition` is used.
Affine Node::LocalMatrixIn(const engine::Rect* parentRect) const {
    Vec2 position = localPosition;
    if (hasRect && parentRect) {
        const AnchorSpan s = AnchorsIn(*parentRect, rect);
        position = s.min + (s.max - s.min) * rect.pivot + rect.anchoredPosition;
    }
    return Affine::TRS(position, localRotation, localScale);
}

// The size comes from the given rect, so a caller going down the tree can pass rects along without
// climbing the ancestors for each node.
engine::Rect Node::LocalRectIn(const engine::Rect* parentRect) const {
    Vec2 size{0, 0};
    if (hasRect) {
        size = rect.sizeDelta;
        if (parentRect) {
            const AnchorSpan s = AnchorsIn(*parentRect, rect);
            size = (s.max - s.min) + rect.sizeDelta;
        }
    }
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

// The corners go round the outline from the one with the smallest local x and y, with the largest
// y next.
void Node::WorldCorners(Vec2 out[4]) const {
    const engine::Rect r = LocalRect();
    const Affine m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

// --- components -----------------------------------------------------------------------------

Component* Node::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    c->type = &type;
    return AttachComponent(std::move(c));
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    assert(component->type && "components must be made through their TypeInfo (AddComponent<T>)");
    Component* c = component.get();
    c->node = this;
    components.push_back(std::move(component));
    // On an active node in a live scene Awake, and OnEnable if enabled, run before this returns,
    // so `node` and the list entry must already be set.
    if (Lifecycle::InLiveScene(this) && ActiveInHierarchy()) Lifecycle::EnableComponent(c);
    return c;
}

// Compares type addresses, so a component of a derived type does not match its base. The first
// match in order of adding is returned.
Component* Node::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components)
        if (c->type == &type) return c.get();
    return nullptr;
}

// --- Scene ----------------------------------------------------------------------------------

Scene::Scene(std::string name) : name(std::move(name)) {}
Scene::~Scene() {
    roots.clear();
}

Node* Scene::AddRoot(std::string rootName) {
    auto node = std::make_unique<Node>(std::move(rootName));
    return AdoptRoot(std::move(node));
}

Node* Scene::AdoptRoot(std::unique_ptr<Node> node) {
    Node* n = node.get();
    n->parent = nullptr;
    n->SetSceneRecursive(this);
    roots.push_back(std::move(node));
    // Activate checks the root's own flag, so an inactive root is stored without waking.
    if (live) Lifecycle::Activate(n);
    return n;
}

Node* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& r : roots)
        if (r->Name() == rootName) return r.get();
    return nullptr;
}

} // namespace engine
