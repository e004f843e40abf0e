#pragma once
// Pointer and key input. The platform (or a play script, or a test) queues raw events; in step 3
// of the frame they are routed: a press goes to the topmost UI element under the pointer (reverse
// drawing order; only active nodes whose raycast-target Image or Text contains the point, rotation
// included; a CanvasGroup with blocksRaycasts off hides its subtree; a Mask hides what lies outside
// it) and bubbles up to the nearest ancestor that handles that event (see PointerHandlers.h).
//
// Injected events travel the same road as real ones: queued now, routed in the next step 3.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Node;
class Component;

class Input {
public:
    /// Movement (in canvas units) past which a press becomes a drag.
    static constexpr float kDragThreshold = 10;
    static constexpr int kMaxPointers = 11; // the mouse and ten fingers

    static Input& Get();

    // --- queued events (platform, play scripts, tests) -------------------------------------
    static void InjectPointerDown(Vec2 screen, int pointerId = 0);
    static void InjectPointerMove(Vec2 screen, int pointerId = 0);
    static void InjectPointerUp(Vec2 screen, int pointerId = 0);
    /// A key press (down, and up again at once).
    static void InjectKey(Key key);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);

    // --- state read by the game ------------------------------------------------------------
    /// True during the frame the key went down (from its step 3 to the next frame's step 3).
    static bool GetKeyDown(Key key);
    /// True while the key is held.
    static bool GetKey(Key key);
    static bool IsPointerDown(int pointerId = 0);
    /// The pointer's last known screen point.
    static Vec2 PointerPosition(int pointerId = 0);
    /// Fired in step 3 for every key that went down.
    Event<Key> keyPressed;

    /// The node the pointer would hit at a screen point (nullptr: nothing, or a letterbox bar).
    Node* Raycast(Vec2 screen) const;
    /// Routes the queued events (called by the platform in step 3).
    void Dispatch();
    /// Forgets queued events and pointer state (a fresh platform, a test).
    void Reset();

private:
    enum class RawKind : std::uint8_t { Down, Move, Up, KeyDown, KeyUp };
    struct Raw {
        RawKind kind;
        int pointer;
        Vec2 screen;
        Key key;
    };
    struct Pointer {
        bool down = false;
        bool dragging = false;
        Vec2 screen;
        Vec2 pressScreen;
        Vec2 pressCanvas;
        Ref<Node> pressNode;
        Ref<Component> downHandler, upHandler, clickHandler, beginDragHandler, dragHandler, endDragHandler;
    };

    void Queue(const Raw& raw) { queue.push_back(raw); }
    void HandleDown(int id, Vec2 screen);
    void HandleMove(int id, Vec2 screen);
    void HandleUp(int id, Vec2 screen);
    PointerEvent MakeEvent(const Pointer& p, int id, Vec2 screen, Vec2 previous, Node* hit) const;

    std::vector<Raw> queue;
    std::vector<Raw> working;
    std::array<Pointer, kMaxPointers> pointers{};
    std::array<bool, static_cast<int>(Key::Count)> keyDownThisFrame{};
    std::array<bool, static_cast<int>(Key::Count)> keyHeld{};
    mutable std::vector<Node*> roots;
};

} // namespace engine
