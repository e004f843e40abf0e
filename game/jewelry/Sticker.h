#pragma once
// A sticker on the main stone in the workshop's decoration menu. The sticker is a picture; its
// first child "StickerControlRect" (with a CanvasGroup) holds the buttons "Resize" (its lower-right
// corner: drag it to turn and size the sticker), "Apply" and "Delete". While the controls show, the
// sticker follows a finger (its centre jumps to it, kept between the four limit markers of the
// decoration menu), two fingers on it turn and size it, and about 3 s without a touch fade the
// controls and apply it. A press on an applied sticker brings the controls back.
//
// A sticker's place among the children of its stone's "Mask/Stickers" is its entry in the sticker
// lists of GlobalVariables::DecoratedMainStoneData; the sticker keeps that entry up to date (its
// position at the end of a drag, its size and turn when applied), and deleting it removes the entry.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/input/PointerHandlers.h"
#include "engine/routine/Routine.h"

#include <optional>
#include <vector>

namespace game {

struct MainStoneStruct;

class Sticker : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
    TIARA_COMPONENT(Sticker)
public:
    static constexpr const char* kControlRect = "StickerControlRect";
    static constexpr const char* kResize = "StickerControlRect/Resize";
    static constexpr const char* kApply = "StickerControlRect/Apply";
    static constexpr const char* kDelete = "StickerControlRect/Delete";
    // Below "Canvas".
    static constexpr const char* kDecorationMenu = "MainStoneDecorationMenu";
    static constexpr const char* kTopLimit = "MainStoneDecorationMenu/TopLimitStickerDrag";
    static constexpr const char* kBottomLimit = "MainStoneDecorationMenu/BottomLimitStickerDrag";
    static constexpr const char* kLeftLimit = "MainStoneDecorationMenu/LeftLimitStickerDrag";
    static constexpr const char* kRightLimit = "MainStoneDecorationMenu/RigthtLimitStickerDrag";
    /// Idle seconds after which the controls fade and the sticker is applied.
    static constexpr float kHideAfter = 3;

    /// Markers whose world positions bound the sticker's centre while it is dragged.
    engine::Ref<engine::Node> topLimit, bottomLimit, leftLimit, rightLimit;
    /// Size bounds in the stone's units; `minWidth` is also the size a world unit of distance between
    /// the resize handle and the centre gives.
    float maxWidth = 180, maxHeight = 180, minWidth = 56, minHeight = 56;
    engine::Vec2 curDist, prevDist;
    /// The last distance between the resize handle and the centre, world units.
    float touchDelta = 0;
    /// The size the last resize gave.
    float newWidth = 0, newHeight = 0;
    /// The sticker follows drags only while its controls show.
    bool dragEnabled = false;
    /// False while a finger drags or resizes: the hide timer counts only idle time.
    bool canDisableDecor = true;
    /// Idle time counted by the hide routine, seconds.
    float a = 0;
    engine::RoutineHandle c;

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;

    /// Wired to the drag of the "Resize" handle: turns and sizes the sticker towards the pointer
    /// that holds the handle.
    void PointerDragRotateAndScale();
    /// The same for a handle at `handle` (world units).
    void RotateAndScaleTowards(engine::Vec2 handle);
    /// Hides the controls and stores the sticker's size and turn; it no longer follows drags.
    void Apply();
    /// Removes the sticker and its record entry; the stickers after it move up one place.
    void Delete();
    /// Shows the controls and starts the hide timer afresh.
    void ShowDecorationTransform();

    static void Reflect(engine::TypeBuilder<Sticker>& t);

private:
    engine::Routine DisableDecorTransformAfterTime(float f);
    /// The record entry of this sticker (its place among its siblings), or nothing when the record
    /// has no such entry (logged).
    std::optional<std::size_t> RecordIndex(const MainStoneStruct& record) const;
    void StorePosition();
    void StoreSizeAndRotation();
    /// Size (clamped to the bounds) and turn; the controls follow, their buttons stay upright and
    /// finger sized.
    void SetSizeAndRotation(float width, float height, float degrees);
    engine::Node* ControlRect() const;
    void SetControlsAlpha(float alpha) const;
    engine::Vec2 Clamped(engine::Vec2 world) const;

    struct Finger {
        int id = 0;
        engine::Vec2 world;
    };
    /// The fingers pressed on the sticker's body, at most two.
    std::vector<Finger> fingers;
    /// What the two fingers held when the second came down.
    struct Pinch {
        float distance = 0;
        float angle = 0;
        engine::Vec2 size;
        float rotation = 0;
    };
    std::optional<Pinch> pinch;
    void StartPinch();
    void UpdatePinch();
    void EndPinch();
};

} // namespace game
