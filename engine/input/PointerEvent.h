#pragma once
// What a pointer handler is told: where the pointer is in every space the game uses.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Node;

struct PointerEvent {
    /// 0: the mouse (or an injected pointer); 1 and up: touch fingers.
    int pointerId = 0;
    /// Output pixels, origin top left, y down.
    Vec2 screenPosition;
    /// World units (y up), as node positions are.
    Vec2 worldPosition;
    /// Reference canvas units (1920 x 1080, origin top left, y down).
    Vec2 canvasPosition;
    /// Movement since the previous event of this pointer, in each space.
    Vec2 delta;
    Vec2 worldDelta;
    Vec2 canvasDelta;
    /// Where the pointer went down (screen pixels) and in world units.
    Vec2 pressPosition;
    Vec2 pressWorldPosition;
    /// The node the press hit, and the node under the pointer now (either may be empty).
    Ref<Node> pressNode;
    Ref<Node> hitNode;
    bool dragging = false;
};

} // namespace engine
