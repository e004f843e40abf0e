#pragma once
// One per scene, on the root "Canvas": scene loading (plain, asynchronous, with a transition and an
// optional interstitial), the scene's menus and pop-ups, and shortcuts to the sound player.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"
#include "game/shell/Menu.h"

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
    static constexpr float kPopUpCloseSeconds = 1.2f;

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
    engine::Routine Transition(std::string scene);
    engine::Routine HidePopUp(engine::Ref<engine::Node> menu);
    void RunCrossPromotionHook();
    void DecideRatePrompt();
    void SetText(const char* path, const std::string& value);
};

} // namespace game
