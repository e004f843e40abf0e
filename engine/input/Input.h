#pragma once
// Pointer and key input. The platform (or a play script, or a test) queues raw events; in step 3
// of the frame they are routed: a press goes to the topmost element under the pointer and bubbles up
// to the nearest ancestor that handles that event (see PointerHandlers.h).
//
// Where hits come from: the UI walk that draws a frame (UiRenderer::Build) hands input that frame's
// hit regions (HitFrame.h), and a press is tested against the last frame built, so a tap lands on
// what was drawn, where it was drawn. An element that has gone since (destroyed, deactivated, its
// target disabled) is passed over. Until a frame shows the loaded tree (before the first frame, or
// after a scene load that nothing has drawn yet) the same walk is run for hits alone on the tree as
// it stands, which is what the next frame will show. Each frame's regions carry the camera's
// mapping (ScreenMapping.h), which gives pointer events their world and canvas positions, so input
// knows neither the camera nor any UI component: only the handler interfaces and what it is given.
//
// Injected events travel the same road as real ones: queued now, routed in the next step 3.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/HitFrame.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

#include <array>
#include <cstdint>
#include <vector>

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
    /// The regions presses are tested against now.
    const HitFrame& Hits() const;

    // --- hit regions (filled by the UI walk in engine/render) ------------------------------
    /// Takes the regions of the frame just built; `frame` gets the previous ones back, so the walk
    /// refills them without allocating.
    void TakeHits(HitFrame& frame);
    /// Fills a frame's regions from the tree as it stands, drawing nothing.
    using HitWalker = void (*)(HitFrame& out);
    /// The walk used while no built frame shows the loaded tree (set once by the renderer).
    static void SetHitWalker(HitWalker walker);

    /// Routes the queued events (called by the platform in step 3).
    void Dispatch();
    /// Forgets queued events, pointer state and the last frame's regions (a fresh platform, a test).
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
    HitFrame built;
    mutable HitFrame walked;
    HitWalker walker = nullptr;
    /// How screen points map to world and canvas: the frame's whose regions were used last.
    mutable ScreenMapping mapping;
};

} // namespace engine
