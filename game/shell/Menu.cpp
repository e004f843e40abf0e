/*
 * Keeps a panel's open flag in its animator, or in a plain bool when the node has none, so callers
 * need not know which holds it. Opening does not activate the node, and closing does not
 * deactivate it; callers such as MenuManager do both.
 */
#include "game/shell/Menu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

void Menu::Awake() {
    _animtor = GetComponent<Animator>();
    engine::Node* node = GetNode();
    if (node->HasRect()) {
        // Anchors at the parent's corners with zero offsets make the panel fill its parent,
        // wherever it was authored.
        engine::RectData& r = node->EditRect();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.anchoredPosition = {0, 0};
        r.sizeDelta = {0, 0};
    }
}

Animator* Menu::Anim() {
    // A panel that never was active has not woken yet; its state machine is taken on first use.
    if (!_animtor) _animtor = GetComponent<Animator>();
    // IsOpen and SetIsOpen come through here on each call, so the flag limits the warning to one
    // per panel.
    if (!_animtor && !reportedMissingAnimator) {
        reportedMissingAnimator = true;
        engine::Log::Warning("Menu on " + GetNode()->Path() +
                             " has no animation state machine; \"IsOpen\" is kept without animation");
    }
    return _animtor.Get();
}

bool Menu::IsOpen() {
    Animator* a = Anim();
    return a ? a->GetBool(kIsOpen) : openWithoutAnimator;
}

void Menu::SetIsOpen(bool value) {
    if (Animator* a = Anim())
        a->SetBool(kIsOpen, value);
    else
        openWithoutAnimator = value;
}

void Menu::ResetObject() {
    GetNode()->SetActive(false);
}

void Menu::DisableObject(const std::string& objectName) {
    if (engine::Node* n = engine::Engine::Get().Find(objectName)) n->SetActive(false);
}

} // namespace game

TIARA_REGISTER(game::Menu)
