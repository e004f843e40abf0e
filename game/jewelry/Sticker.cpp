/*
 * Lets the player drag, turn, size, confirm and delete one sticker on the stone being designed,
 * and writes the result into GlobalVariables::DecoratedMainStoneData. Pointer events feed a list
 * of up to two fingers: one finger drags, two pinch, and a separate handle turns and sizes. Both
 * resizing paths end in SetSizeAndRotation, which only changes the node; the Store methods copy
 * the node into the record later. The sticker's place among its siblings is its index in the
 * record's four sticker lists, so the two orders must stay equal. A press shows the controls and
 * restarts an idle timer, which hides them through Apply.
 */
#include "game/jewelry/Sticker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/SceneLoading.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
/// The handle lies toward the lower right of an unturned sticker, 45 degrees below its centre.
constexpr float kHandleAngle = 135;
constexpr float kIdleStep = 0.2f;
constexpr float kFadeStep = 0.03f;
constexpr int kFadeSteps = 20;

// Degrees anticlockwise from the positive x axis, between -180 and 180; a vector of (1, 1) gives
// 45.
float AngleOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

} // namespace

// The finger list, the pinch and the routine handle are left out, as they only mean something
// while the sticker is being touched or its timer runs.
void Sticker::Reflect(engine::TypeBuilder<Sticker>& t) {
    t.Field("topLimit", &Sticker::topLimit)
        .Field("bottomLimit", &Sticker::bottomLimit)
        .Field("leftLimit", &Sticker::leftLimit)
        .Field("rightLimit", &Sticker::rightLimit)
        .Field("maxWidth", &Sticker::maxWidth)
        .Field("maxHeight", &Sticker::maxHeight)
        .Field("minWidth", &Sticker::minWidth)
        .Field("minHeight", &Sticker::minHeight)
        .Field("touchDelta", &Sticker::touchDelta)
        .Field("newWidth", &Sticker::newWidth)
        .Field("newHeight", &Sticker::newHeight)
        .Field("dragEnabled", &Sticker::dragEnabled)
        .Field("canDisableDecor", &Sticker::canDisableDecor)
        .Field("a", &Sticker::a)
        .Method("PointerDragRotateAndScale", &Sticker::PointerDragRotateAndScale)
        .Method("Apply", &Sticker::Apply)
        .Method("Delete", &Sticker::Delete)
        .Method("ShowDecorationTransform", &Sticker::ShowDecorationTransform);
}

// Limits that are not found here stay empty, and Clamped then leaves that side open.
void Sticker::Start() {
    engine::Node* root = GetNode()->Root();
    engine::Node* canvas = root && root->Name() == "Canvas" ? root : FindCanvas();
    // Outside the decoration menu (a sticker on a finished stone) there is nothing to bound.
    if (canvas && canvas->FindChild(kDecorationMenu)) {
        topLimit = canvas->Find(kTopLimit);
        bottomLimit = canvas->Find(kBottomLimit);
        leftLimit = canvas->Find(kLeftLimit);
        rightLimit = canvas->Find(kRightLimit);
    }
    ShowDecorationTransform();
}

engine::Node* Sticker::ControlRect() const {
    return GetNode()->FindChild(kControlRect);
}

void Sticker::SetControlsAlpha(float alpha) const {
    engine::Node* controls = ControlRect();
    if (auto* group = controls ? controls->GetComponent<engine::CanvasGroup>() : nullptr)
        group->SetAlpha(alpha);
}

// --- controls shown and hidden ----------------------------------------------------------------

void Sticker::ShowDecorationTransform() {
    // The old timer has to stop first, or two would run side by side and the earlier one would
    // hide the controls too soon. Stopping it also breaks off a fade already under way, which is
    // why full alpha is set again below.
    StopRoutine(c);
    c = {};
    dragEnabled = true;
    a = 0;
    if (engine::Node* controls = ControlRect()) controls->SetActive(true);
    SetControlsAlpha(1);
    c = StartRoutine(DisableDecorTransformAfterTime(kHideAfter));
}

// Waits in steps of 0.2 s until `a` exceeds `f`: with `f` at 0.5, `a` goes 0.2, 0.4, 0.6 and the
// third wait is the last. While canDisableDecor is false the loop keeps waiting without counting.
engine::Routine Sticker::DisableDecorTransformAfterTime(float f) {
    // Only idle time counts: a drag or a resize puts `a` back to 0.
    do {
        co_await engine::Seconds(kIdleStep);
        if (canDisableDecor) a += kIdleStep;
    } while (a <= f);
    engine::Log::Info("Gasim decotrans");
    float alpha = 1;
    // Twenty waits of 0.03 s put Apply about 0.6 s after the idle time runs out.
    for (int counter = 0; counter < kFadeSteps; ++counter) {
        co_await engine::Seconds(kFadeStep);
        alpha -= 1.0f / 3.0f;
        SetControlsAlpha(alpha);
    }
    c = {};
    Apply();
}

void Sticker::Apply() {
    dragEnabled = false;
    if (engine::Node* controls = ControlRect()) controls->SetActive(false);
    StoreSizeAndRotation();
}

void Sticker::Delete() {
    StopRoutine(c);
    c = {};
    engine::Node* self = GetNode();
    // The index comes from the sibling order, so it must be read before the node is moved to
    // another parent. One entry leaves each of the four lists together: deleting sticker 1 of 0,
    // 1, 2 makes entry 2 the new entry 1 in all of them.
    if (const auto i = RecordIndex(GlobalVariables::DecoratedMainStoneData)) {
        MainStoneStruct& record = GlobalVariables::DecoratedMainStoneData;
        const auto at = static_cast<std::ptrdiff_t>(*i);
        record.stickers.erase(record.stickers.begin() + at);
        record.stickerPositions.erase(record.stickerPositions.begin() + at);
        record.stickerDeltaSizes.erase(record.stickerDeltaSizes.begin() + at);
        record.stickerRotations.erase(record.stickerRotations.begin() + at);
    }
    // Out of the stickers at once, so those after it take their new places in this frame already,
    // as their entries did; it goes for good at the end of the frame.
    self->SetActive(false);
    if (engine::Node* stickers = self->Parent(); stickers && stickers->Parent())
        self->SetParent(stickers->Parent(), true);
    engine::Engine::Get().Destroy(self);
}

// --- the record ------------------------------------------------------------------------------

std::optional<std::size_t> Sticker::RecordIndex(const MainStoneStruct& record) const {
    // The sibling index must fit all four lists, so the shortest one decides. Without a fitting
    // entry the callers skip the record and the node alone keeps the change.
    const int sibling = GetNode()->SiblingIndex();
    const auto i = static_cast<std::size_t>(std::max(sibling, 0));
    if (sibling < 0 || i >= record.stickers.size() || i >= record.stickerPositions.size() ||
        i >= record.stickerDeltaSizes.size() || i >= record.stickerRotations.size()) {
        engine::Log::Warning("Sticker " + GetNode()->Path() + ": the designed stone has no sticker " +
                             std::to_string(sibling) + "; its change is not kept");
        return std::nullopt;
    }
    return i;
}

void Sticker::StorePosition() {
    MainStoneStruct& record = GlobalVariables::DecoratedMainStoneData;
    if (const auto i = RecordIndex(record)) record.stickerPositions[*i] = GetNode()->AnchoredPosition();
}

void Sticker::StoreSizeAndRotation() {
    MainStoneStruct& record = GlobalVariables::DecoratedMainStoneData;
    if (const auto i = RecordIndex(record)) {
        record.stickerDeltaSizes[*i] = GetNode()->SizeDelta();
        record.stickerRotations[*i] = GetNode()->WorldRotation();
    }
}

// --- one finger: drag ------------------------------------------------------------------------

engine::Vec2 Sticker::Clamped(engine::Vec2 p) const {
    if (const engine::Node* top = topLimit.Get(); top && p.y > top->WorldPosition().y)
        p.y = top->WorldPosition().y;
    if (const engine::Node* bottom = bottomLimit.Get(); bottom && p.y < bottom->WorldPosition().y)
        p.y = bottom->WorldPosition().y;
    if (const engine::Node* left = leftLimit.Get(); left && p.x < left->WorldPosition().x)
        p.x = left->WorldPosition().x;
    if (const engine::Node* right = rightLimit.Get(); right && p.x > right->WorldPosition().x)
        p.x = right->WorldPosition().x;
    return p;
}

void Sticker::OnPointerDown(const engine::PointerEvent& e) {
    const bool known =
        std::any_of(fingers.begin(), fingers.end(), [&e](const Finger& f) { return f.id == e.pointerId; });
    // A third finger is not tracked, so a pinch keeps the two fingers it began with.
    if (!known && fingers.size() < 2) fingers.push_back({e.pointerId, e.worldPosition});
    ShowDecorationTransform();
    if (fingers.size() == 2 && !pinch) StartPinch();
}

void Sticker::OnPointerUp(const engine::PointerEvent& e) {
    std::erase_if(fingers, [&e](const Finger& f) { return f.id == e.pointerId; });
    if (pinch && fingers.size() < 2) EndPinch();
}

void Sticker::OnDrag(const engine::PointerEvent& e) {
    for (Finger& f : fingers)
        if (f.id == e.pointerId) f.world = e.worldPosition;
    // A pinch takes precedence over dragging, so the centre stays put while two fingers are down.
    // Once one lifts, the other drags again.
    if (pinch) {
        UpdatePinch();
        return;
    }
    if (!dragEnabled) return;
    a = 0;
    // Holds the timer for the whole drag, so a finger resting on the sticker does not count as
    // idle; OnEndDrag lets it count again.
    canDisableDecor = false;
    // The centre jumps to the finger: a sticker is small, and this way it never hides under it.
    GetNode()->SetWorldPosition(Clamped(e.worldPosition));
}

void Sticker::OnEndDrag(const engine::PointerEvent& /*e*/) {
    StorePosition();
    StoreSizeAndRotation();
    canDisableDecor = true;
}

// --- the handle and two fingers: turn and size -----------------------------------------------

void Sticker::PointerDragRotateAndScale() {
    // The handle's own pointer: the one down that is not on the sticker's body (the mouse first).
    for (int id = 0; id < engine::Input::kMaxPointers; ++id) {
        if (!engine::Input::IsPointerDown(id)) continue;
        if (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; }))
            continue;
        RotateAndScaleTowards(engine::Camera::Main().ScreenToWorld(engine::Input::PointerPosition(id)));
        return;
    }
}

void Sticker::RotateAndScaleTowards(engine::Vec2 p) {
    canDisableDecor = false;
    a = 0;
    const engine::Vec2 s = GetNode()->WorldPosition();
    // Measured from the finger to the centre: with the finger one unit right and one below, s - p
    // is (-1, 1), its angle is 135, and the sticker stands at 0.
    const float angle = AngleOf(s - p) - kHandleAngle;
    engine::Log::Info("ROTIRAM");
    touchDelta = engine::Distance(p, s);
    // The distance in world units serves as the scale: 1.5 units away gives one and a half times
    // minWidth, before the limits apply. The sticker becomes square.
    const float w = touchDelta * minWidth;
    SetSizeAndRotation(w, w, angle);
    canDisableDecor = true;
}

void Sticker::SetSizeAndRotation(float width, float height, float degrees) {
    engine::Node* self = GetNode();
    self->SetWorldRotation(degrees);
    // The minimum is applied last, so it wins if the limits ever cross. minWidth and minHeight
    // must not be zero, as they divide below.
    newHeight = std::max(std::min(height, maxHeight), minHeight);
    newWidth = std::max(std::min(width, maxWidth), minWidth);
    self->SetSizeDelta({newWidth, newHeight});
    engine::Node* controls = ControlRect();
    if (!controls) return;
    const engine::Vec2 scale{newWidth / minWidth, newHeight / minHeight};
    controls->SetLocalScale(scale);
    // The buttons stay upright and the size of a finger, however the sticker is turned and sized.
    for (const char* path : {kResize, kApply, kDelete}) {
        engine::Node* button = self->Find(path);
        if (!button) continue;
        // Undoes the scale of the controls: at 1.5 times the minimum width a button gets 1 / 1.5,
        // so the two cancel out. Its rotation is set after the sticker's, which would otherwise
        // turn it along.
        button->SetLocalScale({1 / scale.x, 1 / scale.y});
        button->SetWorldRotation(0);
    }
}

void Sticker::StartPinch() {
    const engine::Vec2 between = fingers[1].world - fingers[0].world;
    pinch = Pinch{between.Length(), AngleOf(between), GetNode()->SizeDelta(), GetNode()->WorldRotation()};
    // Two fingers on the same point would make UpdatePinch divide by zero.
    if (pinch->distance <= 0) pinch->distance = 1e-3f;
}

void Sticker::UpdatePinch() {
    if (fingers.size() < 2) return;
    a = 0;
    canDisableDecor = false;
    const engine::Vec2 between = fingers[1].world - fingers[0].world;
    // Compared with the start of the pinch, not the last event, so rounding does not build up.
    // Fingers going from 2 to 3 units apart give 1.5, and a starting width of 100 becomes 150. An
    // angle passing from 170 to -170 adds -340 degrees, the same turn as 20.
    const float factor = between.Length() / pinch->distance;
    SetSizeAndRotation(pinch->size.x * factor, pinch->size.y * factor,
                       pinch->rotation + AngleOf(between) - pinch->angle);
}

// The size and turn reach the record only here, once the pinch is over; the idle timer then counts
// on from 0.
void Sticker::EndPinch() {
    pinch.reset();
    StoreSizeAndRotation();
    canDisableDecor = true;
}

} // namespace game

TIARA_REGISTER(game::Sticker)
