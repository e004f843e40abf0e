#pragma once
// A scroll view: the pointer drags `content` inside `viewport` (this node when not set) along the
// enabled axes, and the content stays clamped so it never leaves a gap at an edge.
// The normalised position is 0..1 per axis: x 0 shows the left edge of the content, 1 the right;
// y 0 shows the bottom, 1 the top.

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    TIARA_COMPONENT(ScrollRect)
public:
    Ref<Node> content;
    Ref<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    /// Fired whenever the content moves.
    Event<> onValueChanged;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    bool IsDragging() const { return dragging; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    static void Reflect(TypeBuilder<ScrollRect>& t) {
        t.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("onValueChanged", &ScrollRect::onValueChanged)
            .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
            .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    }

private:
    Node* View() const;
    /// The content's and viewport's rectangles in viewport space (min and max corners).
    bool Bounds(Vec2& contentMin, Vec2& contentMax, Vec2& viewMin, Vec2& viewMax) const;
    /// Moves the content by `offset` in viewport space along enabled axes, then clamps.
    void MoveContent(Vec2 offset, bool clamp);
    Vec2 PointerInView(const PointerEvent& e) const;

    bool dragging = false;
    Vec2 dragStartPointer;
    Vec2 dragStartContentMin;
};

} // namespace engine
