#pragma once
// A named scene object: parent, ordered children, active flag, transform, optional UI rectangle and
// components. Parents own their children; a scene owns its root nodes.
//
// Coordinates: world units, y up, rotation in degrees counter-clockwise. A node with a UI rectangle
// under another such node is placed by anchors, pivot, anchored position and size in canvas units;
// the canvas root maps canvas units to world units (108 canvas units per world unit).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
struct TypeInfo;

/// The UI rectangle of a node, as a layout author sets it.
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // --- hierarchy ---------------------------------------------------------------------------
    Node* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    /// Child by index, or nullptr when out of range.
    Node* Child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingSize()) - 1); }
    /// Creates a new child at the end of the children.
    Node* AddChild(std::string childName);
    /// Takes a detached node as the last child (woken when this node is active in a live scene).
    Node* AdoptChild(std::unique_ptr<Node> child);
    /// Moves this node under `newParent` (nullptr: a root of its scene). With `keepWorld` the world
    /// position, rotation and scale stay as they are; otherwise the local placement stays.
    void SetParent(Node* newParent, bool keepWorld = true);
    /// The node at a slash path below this one ("A/B/C"), inactive nodes included, or nullptr.
    /// An empty path or "." is this node itself.
    Node* Find(std::string_view path) const;
    /// The first direct child with this name, inactive ones included.
    Node* FindChild(std::string_view childName) const;
    /// The slash path from the root of the tree ("Canvas/PopUps/PopUpRate").
    std::string Path() const;
    Node* Root();
    bool IsChildOf(const Node* ancestor) const;
    Scene* GetScene() const { return scene; }

    // --- activity ----------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    /// Marked by Engine::Destroy; removed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    // --- transform ---------------------------------------------------------------------------
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vec2 LocalScale() const { return localScale; }
    void SetLocalScale(Vec2 s) { localScale = s; }
    Affine LocalMatrix() const;
    Affine LocalToWorld() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vec2 WorldScale() const { return LocalToWorld().Scale(); }

    // --- UI rectangle ------------------------------------------------------------------------
    bool HasRect() const { return hasRect; }
    /// Gives the node a UI rectangle (or takes it away); keeps the local position.
    void SetHasRect(bool value);
    const RectData& Rect() const { return rect; }
    RectData& EditRect() { return rect; }
    Vec2 AnchoredPosition() const { return rect.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { rect.anchoredPosition = p; }
    Vec2 SizeDelta() const { return rect.sizeDelta; }
    void SetSizeDelta(Vec2 s) { rect.sizeDelta = s; }
    /// The rectangle's size in its own units (anchor stretch included).
    Vec2 RectSize() const;
    /// The rectangle in local units relative to the pivot: x, y of its lower-left corner, w, h.
    engine::Rect LocalRect() const;
    /// Sets the size along one axis (0: x, 1: y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Corners of the rectangle in world units (lower-left, upper-left, upper-right, lower-right).
    void WorldCorners(Vec2 out[4]) const;
    /// LocalMatrix() and LocalRect() for a walk down the tree that already knows the parent's
    /// LocalRect() (null when the parent has no rectangle, or for a root): the same values, without
    /// climbing to the root again for every node.
    Affine LocalMatrixIn(const engine::Rect* parentRect) const;
    engine::Rect LocalRectIn(const engine::Rect* parentRect) const;

    // --- components --------------------------------------------------------------------------
    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// Takes ownership of a component made elsewhere (loading, copying); wakes it when active.
    Component* AttachComponent(std::unique_ptr<Component> component);

private:
    friend class Engine;
    friend class Scene;
    friend struct Lifecycle;
    friend class Instantiator;

    std::size_t SiblingSize() const;
    std::vector<std::unique_ptr<Node>>& Siblings();
    void SetSceneRecursive(Scene* s);
    Affine ParentToWorld() const;

    std::string name;
    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec2 localPosition{0, 0};
    float localRotation = 0;
    Vec2 localScale{1, 1};
    RectData rect;
    bool hasRect = false;
    bool activeSelf = true;
    bool destroyPending = false;
};

// --- templates ------------------------------------------------------------------------------

template <class T> T* Component::GetComponent() const {
    return node ? node->GetComponent<T>() : nullptr;
}

template <class T> T* Node::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children) {
        if (!includeInactive && !child->activeSelf) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf) return;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children)
        child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Node::AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
}

} // namespace engine
