/*
 * Queues raw pointer and key events and routes them in Dispatch, in the order they came. A press
 * is hit-tested through Hits, which also selects the mapping used for world and canvas positions,
 * and the handlers found then are stored in the pointer's slot. Later moves and the release go to
 * those stored handlers, wherever the pointer is by then. Handlers run in the middle of this and
 * may change the tree or reset the input, so state is written before they are called and checked
 * again afterwards.
 */
#include "engine/input/Input.h"

#include "engine/core/Node.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

const char* ToString(Key key) {
    switch (key) {
    case Key::Back:
        return "back";
    case Key::F11:
        return "f11";
    case Key::Enter:
        return "enter";
    case Key::Space:
        return "space";
    case Key::Left:
        return "left";
    case Key::Right:
        return "right";
    case Key::Up:
        return "up";
    case Key::Down:
        return "down";
    default:
        return "unknown";
    }
}

namespace {

// Turns an id outside 0 to kMaxPointers - 1 into -1, which callers treat as a pointer that does
// not exist.
int Slot(int pointerId) {
    return pointerId < 0 || pointerId >= Input::kMaxPointers ? -1 : pointerId;
}

/// The nearest component, from `node` up through its ancestors, that implements `I`.
template <class I> Component* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent()) {
        // An inactive node is passed over, not the end of the search; its ancestors may still
        // handle the event.
        if (!n->ActiveInHierarchy()) continue;
        for (const auto& c : n->Components())
            if (c->Enabled() && dynamic_cast<I*>(c.get())) return c.get();
    }
    return nullptr;
}

// Null when the component has gone since the press, so its event is quietly dropped.
template <class I> I* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c ? dynamic_cast<I*>(c) : nullptr;
}

} // namespace

Input& Input::Get() {
    static Input input;
    return input;
}

void Input::InjectPointerDown(Vec2 screen, int pointerId) {
    Get().Queue({RawKind::Down, pointerId, screen, Key::Unknown});
}
void Input::InjectPointerMove(Vec2 screen, int pointerId) {
    Get().Queue({RawKind::Move, pointerId, screen, Key::Unknown});
}
void Input::InjectPointerUp(Vec2 screen, int pointerId) {
    Get().Queue({RawKind::Up, pointerId, screen, Key::Unknown});
}
void Input::InjectKeyDown(Key key) {
    Get().Queue({RawKind::KeyDown, 0, {}, key});
}
void Input::InjectKeyUp(Key key) {
    Get().Queue({RawKind::KeyUp, 0, {}, key});
}
void Input::InjectKey(Key key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

bool Input::GetKeyDown(Key key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < static_cast<int>(Key::Count) && Get().keyDownThisFrame[k];
}

bool Input::GetKey(Key key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < static_cast<int>(Key::Count) && Get().keyHeld[k];
}

bool Input::IsPointerDown(int pointerId) {
    const int s = Slot(pointerId);
    return s >= 0 && Get().pointers[s].down;
}

Vec2 Input::PointerPosition(int pointerId) {
    const int s = Slot(pointerId);
    return s >= 0 ? Get().pointers[s].screen : Vec2{};
}

// Keeps the hit walker and the keyPressed listeners. Events already being routed are in `working`,
// so a reset from a handler does not cancel the rest of them.
void Input::Reset() {
    queue.clear();
    pointers = {};
    keyDownThisFrame = {};
    keyHeld = {};
    built.Clear();
    walked.Clear();
    mapping = {};
}

void Input::TakeHits(HitFrame& frame) {
    std::swap(built, frame);
    mapping = built.mapping;
}

void Input::SetHitWalker(HitWalker w) {
    Get().walker = w;
}

// Although const, this sets `mapping` to match the frame it returns, so positions worked out
// afterwards agree with the regions tested. Without a walker the built frame is used even if it is
// out of date.
const HitFrame& Input::Hits() const {
    if (!walker || built.ShowsLoadedTree()) {
        mapping = built.mapping;
        return built;
    }
    walker(walked);
    mapping = walked.mapping;
    return walked;
}

Node* Input::Raycast(Vec2 screen) const {
    return Hits().At(screen);
}

// Every point goes through the current mapping, the previous and press points too, so the deltas
// show the pointer's own movement and not a change of camera between events.
PointerEvent Input::MakeEvent(const Pointer& p, int id, Vec2 screen, Vec2 previous, Node* hit) const {
    const ScreenMapping& m = mapping;
    PointerEvent e;
    e.pointerId = id;
    e.screenPosition = screen;
    e.worldPosition = m.ScreenToWorld(screen);
    e.canvasPosition = m.ScreenToCanvas(screen);
    e.delta = screen - previous;
    e.worldDelta = e.worldPosition - m.ScreenToWorld(previous);
    e.canvasDelta = e.canvasPosition - m.ScreenToCanvas(previous);
    e.pressPosition = p.pressScreen;
    e.pressWorldPosition = m.ScreenToWorld(p.pressScreen);
    e.pressNode = p.pressNode;
    e.hitNode = hit;
    e.dragging = p.dragging;
    return e;
}

void Input::Dispatch() {
    keyDownThisFrame = {};
    // Handlers may inject more; those wait for the next frame.
    working.swap(queue);
    queue.clear();
    for (const Raw& r : working) {
        switch (r.kind) {
        case RawKind::Down:
            HandleDown(r.pointer, r.screen);
            break;
        case RawKind::Move:
            HandleMove(r.pointer, r.screen);
            break;
        case RawKind::Up:
            HandleUp(r.pointer, r.screen);
            break;
        case RawKind::KeyDown: {
            const int k = static_cast<int>(r.key);
            if (k <= 0 || k >= static_cast<int>(Key::Count)) break;
            // A repeat of a key already held does not count as newly down, but keyPressed still
            // fires for it.
            if (!keyHeld[k]) keyDownThisFrame[k] = true;
            keyHeld[k] = true;
            keyPressed.Invoke(r.key);
            break;
        }
        case RawKind::KeyUp: {
            const int k = static_cast<int>(r.key);
            // Leaves keyDownThisFrame alone: after InjectKey, GetKeyDown is true for the frame
            // while GetKey is already false.
            if (k > 0 && k < static_cast<int>(Key::Count)) keyHeld[k] = false;
            break;
        }
        }
    }
    // Emptied but not freed, so the next swap gives its storage back to the queue.
    working.clear();
}

void Input::HandleDown(int id, Vec2 screen) {
    const int s = Slot(id);
    if (s < 0) return;
    Pointer& p = pointers[s];
    if (p.down) HandleUp(id, p.screen); // a press that never saw its release ends here
    // Comes after the HandleUp above, whose handlers may change the tree, and before pressCanvas,
    // which needs the mapping this call selects.
    Node* hit = Raycast(screen);
    p = Pointer{};
    p.down = true;
    p.screen = p.pressScreen = screen;
    p.pressCanvas = mapping.ScreenToCanvas(screen);
    p.pressNode = hit;
    // Each kind is looked up separately, so one press can click a button and drag a list that
    // contains it.
    if (hit) {
        p.downHandler = FindHandler<IPointerDownHandler>(hit);
        p.upHandler = FindHandler<IPointerUpHandler>(hit);
        p.clickHandler = FindHandler<IPointerClickHandler>(hit);
        p.beginDragHandler = FindHandler<IBeginDragHandler>(hit);
        p.dragHandler = FindHandler<IDragHandler>(hit);
        p.endDragHandler = FindHandler<IEndDragHandler>(hit);
    }
    const PointerEvent e = MakeEvent(p, id, screen, screen, hit);
    if (auto* h = As<IPointerDownHandler>(p.downHandler)) h->OnPointerDown(e);
}

void Input::HandleMove(int id, Vec2 screen) {
    const int s = Slot(id);
    if (s < 0) return;
    Pointer& p = pointers[s];
    const Vec2 previous = p.screen;
    p.screen = screen;
    // With nothing pressed, a move only records the position.
    if (!p.down) return;
    // Without a drag handler the press never becomes a drag, so it can still click however far the
    // pointer strays.
    if (!p.dragging && (p.dragHandler.Get() || p.beginDragHandler.Get())) {
        // Measured from the press, not from the last move: from (100, 100) to (106, 108) is
        // exactly 10 canvas units and starts a drag.
        if (Distance(mapping.ScreenToCanvas(screen), p.pressCanvas) >= kDragThreshold) {
            p.dragging = true;
            const PointerEvent e = MakeEvent(p, id, screen, previous, nullptr);
            if (auto* h = As<IBeginDragHandler>(p.beginDragHandler)) h->OnBeginDrag(e);
        }
    }
    // Tested afresh, so the move that begins a drag also delivers OnDrag, unless OnBeginDrag reset
    // the input.
    if (p.dragging) {
        const PointerEvent e = MakeEvent(p, id, screen, previous, nullptr);
        if (auto* h = As<IDragHandler>(p.dragHandler)) h->OnDrag(e);
    }
}

void Input::HandleUp(int id, Vec2 screen) {
    const int s = Slot(id);
    if (s < 0) return;
    // A release at a new point counts as a move first, so a single jump can still become a drag
    // and the drag handler sees the final position.
    if (!(pointers[s].screen == screen) && pointers[s].down) HandleMove(id, screen);
    Pointer& p = pointers[s];
    // The move above may have run a handler that reset the input, and then there is no press left
    // to end.
    if (!p.down) return;
    Node* hit = Raycast(screen);
    const PointerEvent e = MakeEvent(p, id, screen, p.screen, hit);
    // Copied first: a handler may press again (or a test may reset) while this runs.
    const Pointer done = p;
    p.down = false;
    p.dragging = false;
    if (auto* h = As<IPointerUpHandler>(done.upHandler)) h->OnPointerUp(e);
    // A click needs the release to lead to the same handler as the press. Pressing a button's
    // label and releasing on its icon counts if both bubble up to that button; a drag rules it
    // out.
    if (!done.dragging && done.clickHandler.Get() && hit &&
        FindHandler<IPointerClickHandler>(hit) == done.clickHandler.Get())
        if (auto* h = As<IPointerClickHandler>(done.clickHandler)) h->OnPointerClick(e);
    if (done.dragging)
        if (auto* h = As<IEndDragHandler>(done.endDragHandler)) h->OnEndDrag(e);
}

} // namespace engine
