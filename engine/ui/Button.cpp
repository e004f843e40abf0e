/*
 * Shrinks the node on press and restores its scale on release, disable or SetInteractable(false);
 * a click counts only while IsInteractable holds.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own node; a disabled CanvasGroup does not count.
    for (const Node* n = GetNode(); n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) Release();
}

void Button::OnPointerDown(const PointerEvent&) {
    // A second press must not save the shrunken scale as the one to restore.
    if (!IsInteractable() || pressed) return;
    pressed = true;
    scaleBeforePress = GetNode()->LocalScale();
    GetNode()->SetLocalScale(scaleBeforePress * pressedScale);
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
}

void Button::Release() {
    if (!pressed) return;
    pressed = false;
    if (GetNode()) GetNode()->SetLocalScale(scaleBeforePress);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
