#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

Node* ScrollRect::View() const {
    if (Node* v = viewport.Get()) return v;
    return GetNode();
}

bool ScrollRect::Bounds(Vec2& cMin, Vec2& cMax, Vec2& vMin, Vec2& vMax) const {
    Node* c = content.Get();
    Node* v = View();
    if (!c || !v || !c->HasRect() || !v->HasRect()) return false;
    const Affine toView = v->LocalToWorld().Inverse() * c->LocalToWorld();
    const Rect cr = c->LocalRect();
    const Vec2 a = toView.Apply({cr.x, cr.y}), b = toView.Apply({cr.x + cr.w, cr.y + cr.h});
    cMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    cMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
    const Rect vr = v->LocalRect();
    vMin = {vr.x, vr.y};
    vMax = {vr.x + vr.w, vr.y + vr.h};
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Vec2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return {0, 0};
    auto axis = [](float cLo, float cHi, float vLo, float vHi, float whenFits) {
        const float hidden = (cHi - cLo) - (vHi - vLo);
        if (hidden <= 1e-4f) return whenFits;
        return std::clamp((vLo - cLo) / hidden, 0.0f, 1.0f);
    };
    // Content that fits reads as resting at its start: the left, or the top.
    return {axis(cMin.x, cMax.x, vMin.x, vMax.x, 0), axis(cMin.y, cMax.y, vMin.y, vMax.y, 1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    Vec2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    value = {std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f)};
    Vec2 offset{0, 0};
    const float hiddenX = (cMax.x - cMin.x) - (vMax.x - vMin.x);
    const float hiddenY = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    if (hiddenX > 0) offset.x = (vMin.x - value.x * hiddenX) - cMin.x;
    if (hiddenY > 0) offset.y = (vMin.y - value.y * hiddenY) - cMin.y;
    // Setting from code moves whatever axis is asked, even one the pointer may not drag.
    Node* c = content.Get();
    const Affine viewToParent =
        c->Parent() ? c->Parent()->LocalToWorld().Inverse() * View()->LocalToWorld() : View()->LocalToWorld();
    const Vec2 local = viewToParent.ApplyVector(offset);
    c->SetLocalPosition(c->LocalPosition() + local);
    onValueChanged.Invoke();
}

void ScrollRect::MoveContent(Vec2 offset, bool clamp) {
    Node* c = content.Get();
    if (!c) return;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    Vec2 cMin, cMax, vMin, vMax;
    if (clamp && Bounds(cMin, cMax, vMin, vMax)) {
        auto limit = [](float off, float cLo, float cHi, float vLo, float vHi) {
            // The content's low edge may lie from (view high - size) up to view low; content that
            // fits inside the view does not move.
            const float size = cHi - cLo;
            if (size <= vHi - vLo) return 0.0f;
            return std::clamp(cLo + off, vHi - size, vLo) - cLo;
        };
        offset.x = horizontal ? limit(offset.x, cMin.x, cMax.x, vMin.x, vMax.x) : 0;
        offset.y = vertical ? limit(offset.y, cMin.y, cMax.y, vMin.y, vMax.y) : 0;
    }
    if (offset.x == 0 && offset.y == 0) return;
    const Affine viewToParent =
        c->Parent() ? c->Parent()->LocalToWorld().Inverse() * View()->LocalToWorld() : View()->LocalToWorld();
    c->SetLocalPosition(c->LocalPosition() + viewToParent.ApplyVector(offset));
    onValueChanged.Invoke();
}

Vec2 ScrollRect::PointerInView(const PointerEvent& e) const {
    return View()->LocalToWorld().Inverse().Apply(e.worldPosition);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    Vec2 cMin, cMax, vMin, vMax;
    if (!content || !Bounds(cMin, cMax, vMin, vMax)) return;
    dragging = true;
    // From the press, not from where the threshold was passed, so the content stays under the finger.
    dragStartPointer = View()->LocalToWorld().Inverse().Apply(e.pressWorldPosition);
    dragStartContentMin = cMin;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging) return;
    Vec2 cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    // The content follows the pointer from where both were when the drag began.
    const Vec2 wanted = dragStartContentMin + (PointerInView(e) - dragStartPointer);
    MoveContent(wanted - cMin, true);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

} // namespace engine
