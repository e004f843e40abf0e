/*
 * Gives a scene's buttons and code one place to call, and prepares the scene when it starts. Menu
 * and pop-up calls go through Panels(), which builds a short-lived PopUps over this object's two
 * records, so the panel one call opens is known to the next. The ad service and the sound player
 * are looked up at each use and may be absent. The start-up flag is shared by the whole process,
 * while the other state belongs to one scene's manager.
 */
#include "game/shell/MenuManager.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "game/ads/AdsManager.h"
#include "game/shell/ChosenJewelry.h"
#include "game/shell/NewVisit.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/PopUps.h"
#include "game/shell/Rate.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SceneTransition.h"
#include "game/shell/SoundManager.h"

#include <utility>

namespace game {

// ShowPopUpMessage and ShowPopUpDialog, the two forwards that take more than one argument, are not
// registered here. Wired buttons have the one-argument variants instead, which set the title and
// the text in separate calls.
void MenuManager::Reflect(engine::TypeBuilder<MenuManager>& t) {
    t.Field("disabledObjects", &MenuManager::disabledObjects)
        .Field("ratePopUp", &MenuManager::ratePopUp)
        .Field("interstitialId", &MenuManager::interstitialId)
        .Field("currentMenu", &MenuManager::currentMenu)
        .Field("currentPopUpMenu", &MenuManager::currentPopUpMenu)
        .Field("crossPromotionInterstitial", &MenuManager::crossPromotionInterstitial)
        .Field("crossPromotionExitButton", &MenuManager::crossPromotionExitButton)
        .Method("LoadScene", &MenuManager::LoadScene)
        .Method("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .Method("LoadSceneWithTransition", &MenuManager::LoadSceneWithTransition)
        .Method("SetInterstitialToLoad", &MenuManager::SetInterstitialToLoad)
        .Method("StartLoading", &MenuManager::StartLoading)
        .Method("SetJewelryType", &MenuManager::SetJewelryType)
        .Method("OpenUrl", &MenuManager::OpenUrl)
        .Method("ShowMenu", &MenuManager::ShowMenu)
        .Method("CloseMenu", &MenuManager::CloseMenu)
        .Method("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .Method("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .Method("ShowMessage", &MenuManager::ShowMessage)
        .Method("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .Method("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
        .Method("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .Method("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .Method("EnableObject", &MenuManager::EnableObject)
        .Method("DisableObject", &MenuManager::DisableObject)
        .Method("PlaySound", &MenuManager::PlaySound)
        .Method("StopSound", &MenuManager::StopSound)
        .Method("PlayButtonClick", &MenuManager::PlayButtonClick)
        .Method("MuteUnmute", &MenuManager::MuteUnmute);
}

// --- scene start ----------------------------------------------------------------------------

void MenuManager::Start() {
    // The scene is recognised by its exact name; every other scene skips the visit reset, the
    // greeting sound, the cross-promotion and the rate prompt.
    const bool home = ActiveSceneName() == "HomeScene";
    if (home) {
        ratePopUp = GetNode()->Find(PopUps::kPopUpRate);
        // What was kept for one visit (the contest's rivals) goes: the next trip is a new visit.
        NewVisit::Begin();
        PlaySound("GameName");
        // Skipped while the process is on its first start. If the game opens in the home scene,
        // the flag is still true and no promotion shows; on coming back from a room it is false
        // and the promotion appears.
        if (!appJustStarted) PopUps::ShowCrossPromotion(crossPromotionInterstitial, crossPromotionExitButton);
    }
    // Entries whose object is gone or was never set are passed over.
    for (const auto& object : disabledObjects)
        if (engine::Node* n = object.Get()) n->SetActive(false);
    // Comes after the loop above, so a rate pop-up that is listed in disabledObjects still ends up
    // open. The prompt is asked only in the home scene, because the check stops at home first.
    if (home && Rate::OfferNow()) ShowPopUpMenu(ratePopUp.Get());
    // Cleared in whichever scene starts first, not just the home scene, and only after the
    // promotion check has read it.
    appJustStarted = false;
    // Has the ad service check for a rewarded video at scene start, ahead of the first tap on a
    // locked item.
    if (auto* ads = engine::FindFirst<AdsManager>()) ads->IsVideoRewardAvailable();
}

// The returned view holds references to this manager and its two records, so it must not outlive
// the manager; callers here use it for one call and drop it.
PopUps MenuManager::Panels() {
    return {*this, currentMenu, currentPopUpMenu};
}

// --- scene loading --------------------------------------------------------------------------

void MenuManager::LoadScene(const std::string& levelName) {
    LoadSceneLogged(levelName);
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
    LoadSceneAsyncLogged(levelName);
}

// The routine runs on this manager and gets the address of interstitialId, not a copy, so it can
// change the value. SetInterstitialToLoad therefore has to come before this call to pick the
// counter for the transition.
void MenuManager::LoadSceneWithTransition(const std::string& scene) {
    StartRoutine(SceneTransition::Run(GetNode(), scene, &interstitialId));
}

void MenuManager::SetInterstitialToLoad(int id) {
    interstitialId = id;
}

void MenuManager::StartLoading() {
    SceneTransition::ShowLoadingPanel(GetNode());
}

void MenuManager::SetJewelryType(int type) {
    ChosenJewelry::Choose(type);
}

void MenuManager::OpenUrl(const std::string& url) {
    PlatformServices::OpenUrl(url);
}

// --- menus and pop-ups ----------------------------------------------------------------------

void MenuManager::ShowMenu(engine::Node* menu) {
    Panels().ShowMenu(menu);
}

// Needs no Panels() because closing a menu leaves currentMenu alone; a later ShowMenu still closes
// the recorded one first.
void MenuManager::CloseMenu(engine::Node* menu) {
    PopUps::CloseMenu(menu);
}

void MenuManager::ShowPopUpMenu(engine::Node* menu) {
    Panels().ShowPopUp(menu);
}

// Returns at once: the panel stays active while its closing animation plays, and a routine on this
// manager deactivates it afterwards.
void MenuManager::ClosePopUpMenu(engine::Node* menu) {
    Panels().ClosePopUp(menu);
}

// Writes to the log only; the on-screen message is ShowPopUpMessage.
void MenuManager::ShowMessage(const std::string& message) {
    engine::Log::Info(message);
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
    Panels().ShowMessage(messageTitleText, messageText);
}

// Changes the title without opening anything. A button that wants a title and a text calls this
// first, then ShowPopUpMessageCustomMessageText, which opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
    Panels().SetMessageTitle(messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
    Panels().ShowCustomMessage(messageText);
}

// An empty yesAction is allowed: yes then just closes the dialog.
void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText,
                                  std::function<void()> yesAction) {
    Panels().ShowDialog(dialogTitleText, dialogMessageText, std::move(yesAction));
}

// The dialog's own texts were never wired apart: both go to the message pop-up.
void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) {
    Panels().SetMessageTitle(dialogTitleText);
}

// Opens the message pop-up, so no yes button is rebound here.
void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
    Panels().ShowCustomMessage(dialogMessageText);
}

void MenuManager::EnableObject(engine::Node* object) {
    PopUps::Enable(object);
}

void MenuManager::DisableObject(engine::Node* object) {
    PopUps::Disable(object);
}

// --- sound shortcuts ------------------------------------------------------------------------

void MenuManager::PlaySound(const std::string& soundName) {
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->PlaySound(soundName);
}

// The log line is written only when there is a sound player to stop.
void MenuManager::StopSound(const std::string& soundName) {
    if (auto* sound = engine::FindFirst<SoundManager>()) {
        engine::Log::Info("STOP " + soundName);
        sound->StopSound(soundName);
    }
}

void MenuManager::PlayButtonClick() {
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->Play_ButtonClick();
}

void MenuManager::MuteUnmute() {
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->MuteUnmute();
}

} // namespace game

TIARA_REGISTER(game::MenuManager)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] { game::MenuManager::appJustStarted = true; })
