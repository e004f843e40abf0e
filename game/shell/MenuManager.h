#pragma once
// One per scene, on the root "Canvas": the methods a scene's buttons are wired to. Each forwards
// to the part that does the work: scene changes (SceneLoading, SceneTransition), menus and pop-ups
// (PopUps), the sound player (SoundManager); the home scene's start asks the rate prompt (Rate).

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"
#include "game/shell/Menu.h"
#include "game/shell/PopUps.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class MenuManager : public engine::Behaviour {
    TIARA_COMPONENT(MenuManager)
public:
    // --- settings and state ------------------------------------------------------------------
    std::vector<engine::Ref<engine::Node>> disabledObjects; ///< deactivated when the scene starts
    engine::Ref<engine::Node> ratePopUp;                    ///< found at home-scene start
    int interstitialId = 0;                                 ///< 2 or 3 picks a counter; -1 after use
    engine::Ref<Menu> currentMenu;
    engine::Ref<Menu> currentPopUpMenu;
    /// The home scene's cross-promotion: what to show below "CanvasPromotion" and its exit button.
    std::string crossPromotionInterstitial = "Interstitial";
    std::string crossPromotionExitButton = "Interstitial/ButtonExit";

    /// True until the first MenuManager of the process has finished starting.
    static inline bool appJustStarted = true;

    void Start() override;

    // --- scene loading -----------------------------------------------------------------------
    void LoadScene(const std::string& levelName);
    void LoadSceneAsync(const std::string& levelName);
    void LoadSceneWithTransition(const std::string& scene);
    void SetInterstitialToLoad(int id);
    void StartLoading();
    void SetJewelryType(int type);
    void OpenUrl(const std::string& url);

    // --- menus and pop-ups -------------------------------------------------------------------
    void ShowMenu(engine::Node* menu);
    void CloseMenu(engine::Node* menu);
    void ShowPopUpMenu(engine::Node* menu);
    void ClosePopUpMenu(engine::Node* menu);
    void ShowMessage(const std::string& message);
    void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
    void ShowPopUpMessageTitleText(const std::string& messageTitleText);
    void ShowPopUpMessageCustomMessageText(const std::string& messageText);
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText,
                         std::function<void()> yesAction);
    void ShowPopUpDialogTitleText(const std::string& dialogTitleText);
    void ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText);
    void EnableObject(engine::Node* object);
    void DisableObject(engine::Node* object);

    // --- sound shortcuts (nothing happens without a sound player) ----------------------------
    void PlaySound(const std::string& soundName);
    void StopSound(const std::string& soundName);
    void PlayButtonClick();
    void MuteUnmute();

    static void Reflect(engine::TypeBuilder<MenuManager>& t);

private:
    /// The pop-up part, seeing this scene's canvas and its record of the current menu and pop-up.
    PopUps Panels();
};

} // namespace game
