#pragma once
// A tappable control: fires `onClick` when a press is released over it. Shrinks to `pressedScale`
// while pressed, so every tap shows at once, and is tinted by `disabledTint` while it cannot be used.

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    TIARA_COMPONENT(Button)
public:
    Event<> onClick;
    bool interactable = true;
    float pressedScale = 0.95f;
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    /// Interactable itself and under no CanvasGroup that says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    void SetInteractable(bool value);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override { Release(); }

    static void Reflect(TypeBuilder<Button>& t) {
        t.Field("onClick", &Button::onClick)
            .Field("interactable", &Button::interactable)
            .Field("pressedScale", &Button::pressedScale)
            .Field("disabledTint", &Button::disabledTint)
            .Method("SetInteractable", &Button::SetInteractable);
    }

private:
    void Release();
    bool pressed = false;
    Vec2 scaleBeforePress{1, 1};
};

} // namespace engine
