#pragma once
// What the pointer can hit in one frame. The UI walk that draws a frame (UiRenderer::Build, in
// engine/render) records here, in the same pass as the draw list, every raycast-target element it
// passes: its node, the component that makes it a target, its shape (the node's rectangle under its
// world matrix) and the masks that clip it, in drawing order. The walk leaves out what the pointer
// must not reach: inactive nodes, the subtree of a CanvasGroup that does not block raycasts, and
// everything under a Mask outside its rectangle. A target is kept even when it draws nothing (a
// transparent blocker, a group faded to zero), as scene authors expect of a blocker.
//
// Input tests a press against the last frame built, topmost first, so a tap lands on what the child
// saw. Nothing here waits for pictures: hits never depend on rasterising.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/ScreenMapping.h"

#include <vector>

namespace engine {

class Node;
class Component;

struct HitFrame {
    struct Region {
        Ref<Node> node;
        /// The Image or Text that makes the node a raycast target.
        Ref<Component> target;
        Affine world;
        Rect rect;     ///< the node's rectangle in its own units
        int clip = -1; ///< the innermost mask around it (index into `clips`), -1 for none
    };
    struct Clip {
        Affine world;
        Rect rect;
        int outer = -1; ///< the mask around this one, -1 for none
    };

    /// How the frame was mapped to the output.
    ScreenMapping mapping;
    /// The roots walked (the scenes' roots in drawing order).
    std::vector<Ref<Node>> roots;
    /// In drawing order: the last one lies on top.
    std::vector<Region> regions;
    std::vector<Clip> clips;

    void Clear();
    /// The topmost element under a screen point, skipping any that has gone since the frame was
    /// built (destroyed, deactivated, its target disabled). nullptr: nothing, or a letterbox bar.
    Node* At(Vec2 screen) const;
    /// Whether every root of the loaded scenes was walked for this frame: false before the first
    /// frame, and after a scene load or a new root that no frame has drawn yet.
    bool ShowsLoadedTree() const;
};

} // namespace engine
