/*
 * Opens, closes and fills the panels below one canvas, writing the results into records that the
 * caller owns. Opening activates the node first and then sets its Menu open. Closing a menu is
 * immediate, while closing a pop-up runs Hide as a routine on the owner. The cross-promotion
 * stands apart: it works on another canvas and keeps its exit listener in process-wide state.
 */
#include "game/shell/PopUps.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/shell/EngineParts.h"

#include <utility>

namespace game {

namespace {
Menu* MenuOf(engine::Node* node) {
    return node ? node->GetComponent<Menu>() : nullptr;
}

// The one listener that brings the banner back when the cross-promotion closes, kept so that a
// later home visit replaces it instead of stacking a second one.
engine::Ref<Button> promotionExitButton;
// Read only while promotionExitButton refers to a live button, so the starting 0 is never used to
// remove a listener.
engine::ListenerId promotionExitListener = 0;
} // namespace

engine::Node* PopUps::Find(const char* path) const {
    return owner.GetNode()->Find(path);
}

// With a null menu this only closes the current panel. A panel without a Menu component is still
// activated, but it leaves the record empty.
void PopUps::ShowMenu(engine::Node* menu) {
    if (Menu* current = currentMenu.Get()) {
        current->SetIsOpen(false);
        current->GetNode()->SetActive(false);
    }
    if (!menu) return;
    currentMenu = MenuOf(menu);
    menu->SetActive(true);
    if (Menu* m = currentMenu.Get()) m->SetIsOpen(true);
}

void PopUps::CloseMenu(engine::Node* menu) {
    if (!menu) return;
    if (Menu* m = MenuOf(menu)) m->SetIsOpen(false);
    menu->SetActive(false);
}

// Unlike ShowMenu, this does not close the previous pop-up; only the record moves on to the new
// one.
void PopUps::ShowPopUp(engine::Node* menu) {
    if (!menu) return;
    menu->SetActive(true);
    currentPopUp = MenuOf(menu);
    if (Menu* m = currentPopUp.Get()) m->SetIsOpen(true);
}

void PopUps::ClosePopUp(engine::Node* menu) {
    if (!menu) return;
    owner.StartRoutine(Hide(menu));
}

// Takes a Ref rather than a plain pointer because the node may be destroyed during the wait, for
// example by a scene change; it is looked up again before being deactivated.
engine::Routine PopUps::Hide(engine::Ref<engine::Node> menu) {
    if (Menu* m = MenuOf(menu.Get())) m->SetIsOpen(false);
    co_await engine::Seconds(kCloseSeconds);
    if (engine::Node* n = menu.Get()) n->SetActive(false);
}

// A path that is missing, or a node without a Text, is skipped, so a scene may leave out parts of
// the pop-up.
void PopUps::SetText(const char* path, const std::string& value) {
    engine::Node* n = Find(path);
    if (auto* text = n ? n->GetComponent<engine::Text>() : nullptr) text->text = value;
}

void PopUps::ShowMessage(const std::string& title, const std::string& text) {
    SetText(kMessageTitle, title);
    SetText(kMessageText, text);
    ShowPopUp(Find(kPopUpMessage));
}

void PopUps::SetMessageTitle(const std::string& title) {
    SetText(kMessageTitle, title);
}

// Writes to a different text node than ShowMessage does, and leaves the title as it was last set.
void PopUps::ShowCustomMessage(const std::string& text) {
    SetText(kMessageCustomText, text);
    ShowPopUp(Find(kPopUpMessage));
}

void PopUps::ShowDialog(const std::string& title, const std::string& text, std::function<void()> yesAction) {
    SetText(kDialogTitle, title);
    SetText(kDialogText, text);
    engine::Node* yes = Find(kDialogYes);
    if (auto* button = yes ? yes->GetComponent<Button>() : nullptr) {
        button->onClick.RemoveAllListeners();
        if (yesAction) button->onClick.AddListener(std::move(yesAction));
        // The listener outlives this PopUps, which lasts for one call, so it captures a Ref to the
        // owner instead of this. The dialog is looked up again at the click, and Hide is static so
        // that it needs no PopUps.
        engine::Ref<engine::Behaviour> closer = &owner;
        button->onClick.AddListener([closer] {
            if (engine::Behaviour* o = closer.Get())
                if (engine::Node* dialog = o->GetNode()->Find(kPopUpDialog)) o->StartRoutine(Hide(dialog));
        });
    }
    ShowPopUp(Find(kPopUpDialog));
}

void PopUps::ShowCrossPromotion(const std::string& panel, const std::string& exitButton) {
    engine::Node* promotion = engine::Engine::Get().Find("CanvasPromotion");
    // Leaves before the banner is touched, so a scene without the promotion canvas keeps its
    // banner.
    if (!promotion) return;
    if (auto* ads = engine::FindFirst<AdsManager>()) ads->HideBanner(true);
    if (engine::Node* shown = promotion->Find(panel)) shown->SetActive(true);
    engine::Node* exit = promotion->Find(exitButton);
    Button* button = exit ? exit->GetComponent<Button>() : nullptr;
    if (!button) return;
    // The Ref is empty if the earlier button went away with its scene, and then there is nothing
    // to remove.
    if (Button* earlier = promotionExitButton.Get()) earlier->onClick.RemoveListener(promotionExitListener);
    promotionExitButton = button;
    promotionExitListener = button->onClick.AddListener([] {
        if (auto* ads = engine::FindFirst<AdsManager>()) ads->ShowBanner(true);
    });
}

void PopUps::Enable(engine::Node* object) {
    if (object && !object->ActiveSelf()) object->SetActive(true);
}

// The log line appears for any object given, even one that is already inactive.
void PopUps::Disable(engine::Node* object) {
    if (!object) return;
    engine::Log::Info("Disable Object");
    if (object->ActiveSelf()) object->SetActive(false);
}

} // namespace game
