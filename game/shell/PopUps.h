#pragma once
// A scene's menu panels and pop-ups: one menu panel open at a time, pop-ups over it, the message
// and yes/no pop-ups under "PopUps" with their texts, and the home scene's cross-promotion panel.
// MenuManager's wired pop-up methods forward here.
//
// A PopUps is a view for the length of one call: the behaviour that runs the closing routines
// (on the scene's canvas, below which every path here is found) and its record of the current
// menu and pop-up.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/shell/Menu.h"

#include <functional>
#include <string>

namespace game {

class PopUps {
public:
    // Paths below the canvas.
    static constexpr const char* kPopUpMessage = "PopUps/PopUpMessage";
    static constexpr const char* kMessageTitle =
        "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
    static constexpr const char* kMessageText =
        "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader";
    static constexpr const char* kMessageCustomText =
        "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
    static constexpr const char* kPopUpDialog = "PopUps/PopUpDialog";
    static constexpr const char* kDialogTitle =
        "PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader";
    static constexpr const char* kDialogText =
        "PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextHeader";
    static constexpr const char* kDialogYes =
        "PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes";
    static constexpr const char* kPopUpRate = "PopUps/PopUpRate";
    /// A closed pop-up stays active this long, for its closing animation.
    static constexpr float kCloseSeconds = 1.2f;

    PopUps(engine::Behaviour& owner, engine::Ref<Menu>& currentMenu, engine::Ref<Menu>& currentPopUp)
        : owner(owner), currentMenu(currentMenu), currentPopUp(currentPopUp) {}

    /// Closes and deactivates the current menu at once, then opens `menu` and makes it current.
    void ShowMenu(engine::Node* menu);
    /// Closes and deactivates `menu`; the record of the current menu stays.
    static void CloseMenu(engine::Node* menu);
    /// Activates and opens `menu` over whatever is open and makes it the current pop-up.
    void ShowPopUp(engine::Node* menu);
    /// Closes `menu` now and deactivates it 1.2 s later (also when it was opened again meanwhile).
    void ClosePopUp(engine::Node* menu);

    void ShowMessage(const std::string& title, const std::string& text);
    void SetMessageTitle(const std::string& title);
    void ShowCustomMessage(const std::string& text);
    /// Asks a yes/no question. Only the last question asked gets an answer: the yes button's
    /// listeners added by code are replaced (the authored wiring stays), and yes closes the dialog.
    void ShowDialog(const std::string& title, const std::string& text, std::function<void()> yesAction);

    /// The home scene's cross-promotion: hides the banner, shows `panel` below "CanvasPromotion",
    /// and has its `exitButton` bring the banner back.
    static void ShowCrossPromotion(const std::string& panel, const std::string& exitButton);

    static void Enable(engine::Node* object);
    static void Disable(engine::Node* object);

private:
    static engine::Routine Hide(engine::Ref<engine::Node> menu);
    void SetText(const char* path, const std::string& value);
    engine::Node* Find(const char* path) const;

    engine::Behaviour& owner;
    engine::Ref<Menu>& currentMenu;
    engine::Ref<Menu>& currentPopUp;
};

} // namespace game
