#include "game/shell/MenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/shell/ChosenJewelry.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/PlatformServices.h"
#include "game/shell/Rate.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {
// The one listener that brings the banner back when the cross-promotion closes, kept so that a
// later home visit replaces it instead of stacking a second one.
engine::Ref<Button> promotionExitButton;
engine::ListenerId promotionExitListener = 0;

Menu* MenuOf(engine::Node* node) {
    return node ? node->GetComponent<Menu>() : nullptr;
}
} // namespace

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
    const bool home = ActiveSceneName() == "HomeScene";
    if (home) {
        ratePopUp = GetNode()->Find(kPopUpRate);
        // The contest draws new rivals on its next visit.
        engine::Prefs().DeleteKey("GirlsGenerated");
        PlaySound("GameName");
        if (!appJustStarted) RunCrossPromotionHook();
    }
    for (const auto& object : disabledObjects)
        if (engine::Node* n = object.Get()) n->SetActive(false);
    if (home) DecideRatePrompt();
    appJustStarted = false;
    if (AdsManager* ads = engine::FindFirst<AdsManager>()) ads->IsVideoRewardAvailable();
}

void MenuManager::RunCrossPromotionHook() {
    engine::Node* promotion = engine::Engine::Get().Find("CanvasPromotion");
    if (!promotion) return;
    if (AdsManager* ads = engine::FindFirst<AdsManager>()) ads->HideBanner(true);
    if (engine::Node* panel = promotion->Find(crossPromotionInterstitial)) panel->SetActive(true);
    engine::Node* exit = promotion->Find(crossPromotionExitButton);
    Button* button = exit ? exit->GetComponent<Button>() : nullptr;
    if (!button) return;
    if (Button* earlier = promotionExitButton.Get()) earlier->onClick.RemoveListener(promotionExitListener);
    promotionExitButton = button;
    promotionExitListener = button->onClick.AddListener([] {
        if (AdsManager* ads = engine::FindFirst<AdsManager>()) ads->ShowBanner(true);
    });
}

void MenuManager::DecideRatePrompt() {
    auto& prefs = engine::Prefs();
    Rate::alreadyRated = prefs.HasKey(Rate::kAlreadyRatedKey) ? prefs.GetInt(Rate::kAlreadyRatedKey) : 0;
    if (Rate::alreadyRated != 0) return;
    Rate::appStartedNumber = prefs.GetInt("appStartedNumber", 0);
    engine::Log::Info("appStartedNumber " + std::to_string(Rate::appStartedNumber));
    if (Rate::appStartedNumber > 5) {
        Rate::appStartedNumber = 0;
        prefs.SetInt("appStartedNumber", 0);
        ShowPopUpMenu(ratePopUp.Get());
    }
}

// --- scene loading --------------------------------------------------------------------------

void MenuManager::LoadScene(const std::string& levelName) {
    LoadSceneLogged(levelName);
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
    LoadSceneAsyncLogged(levelName);
}

void MenuManager::LoadSceneWithTransition(const std::string& scene) {
    StartRoutine(Transition(scene));
}

engine::Routine MenuManager::Transition(std::string scene) {
    if (engine::Node* overlay = GetNode()->FindChild("Transition")) overlay->SetActive(true);
    co_await engine::Seconds(0.4f);
    if (interstitialId == 3 || interstitialId == 2) {
        int& counter = interstitialId == 3 ? GlobalVariables::checkInterstitalTimesCalled
                                           : GlobalVariables::mapIntersttiialTimesCalled;
        ++counter;
        if (counter % 2 == 0)
            if (AdsManager* ads = engine::FindFirst<AdsManager>()) ads->ShowInterstitial();
        interstitialId = -1;
    }
    co_await engine::Seconds(0.8f);
    LoadSceneLogged(scene);
}

void MenuManager::SetInterstitialToLoad(int id) {
    interstitialId = id;
}

void MenuManager::StartLoading() {
    engine::Node* loading = GetNode()->FindChild("LoadingMenu");
    if (!loading) return;
    loading->SetActive(true);
    if (engine::Node* holder = loading->Find("AnimationHolder"))
        if (auto* animator = holder->GetComponent<Animator>()) animator->Play("Arriving");
}

void MenuManager::SetJewelryType(int type) {
    if (type < 0 || type > 3) {
        engine::Log::Warning("SetJewelryType: " + std::to_string(type) + " names no kind of piece; keeping " +
                             std::to_string(static_cast<int>(ChosenJewelry::type)));
        return;
    }
    ChosenJewelry::type = static_cast<JewelryType>(type);
}

void MenuManager::OpenUrl(const std::string& url) {
    PlatformServices::OpenUrl(url);
}

// --- menus and pop-ups ----------------------------------------------------------------------

void MenuManager::ShowMenu(engine::Node* menu) {
    if (Menu* current = currentMenu.Get()) {
        current->SetIsOpen(false);
        current->GetNode()->SetActive(false);
    }
    if (!menu) return;
    currentMenu = MenuOf(menu);
    menu->SetActive(true);
    if (Menu* m = currentMenu.Get()) m->SetIsOpen(true);
}

void MenuManager::CloseMenu(engine::Node* menu) {
    if (!menu) return;
    if (Menu* m = MenuOf(menu)) m->SetIsOpen(false);
    menu->SetActive(false);
}

void MenuManager::ShowPopUpMenu(engine::Node* menu) {
    if (!menu) return;
    menu->SetActive(true);
    currentPopUpMenu = MenuOf(menu);
    if (Menu* m = currentPopUpMenu.Get()) m->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(engine::Node* menu) {
    if (!menu) return;
    StartRoutine(HidePopUp(menu));
}

engine::Routine MenuManager::HidePopUp(engine::Ref<engine::Node> menu) {
    if (Menu* m = MenuOf(menu.Get())) m->SetIsOpen(false);
    co_await engine::Seconds(kPopUpCloseSeconds);
    if (engine::Node* n = menu.Get()) n->SetActive(false);
}

void MenuManager::ShowMessage(const std::string& message) {
    engine::Log::Info(message);
}

void MenuManager::SetText(const char* path, const std::string& value) {
    engine::Node* n = GetNode()->Find(path);
    if (auto* text = n ? n->GetComponent<engine::Text>() : nullptr) text->text = value;
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
    SetText(kMessageTitle, messageTitleText);
    SetText(kMessageText, messageText);
    ShowPopUpMenu(GetNode()->Find(kPopUpMessage));
}

void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
    SetText(kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
    SetText(kMessageCustomText, messageText);
    ShowPopUpMenu(GetNode()->Find(kPopUpMessage));
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText,
                                  std::function<void()> yesAction) {
    SetText(kDialogTitle, dialogTitleText);
    SetText(kDialogText, dialogMessageText);
    engine::Node* yes = GetNode()->Find(kDialogYes);
    if (auto* button = yes ? yes->GetComponent<Button>() : nullptr) {
        // Only the last question asked gets an answer; the authored wiring stays.
        button->onClick.RemoveAllListeners();
        if (yesAction) button->onClick.AddListener(std::move(yesAction));
        engine::Ref<MenuManager> self = this;
        button->onClick.AddListener([self] {
            if (MenuManager* m = self.Get()) m->ClosePopUpMenu(m->GetNode()->Find(kPopUpDialog));
        });
    }
    ShowPopUpMenu(GetNode()->Find(kPopUpDialog));
}

void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) {
    ShowPopUpMessageTitleText(dialogTitleText);
}

void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
    ShowPopUpMessageCustomMessageText(dialogMessageText);
}

void MenuManager::EnableObject(engine::Node* object) {
    if (object && !object->ActiveSelf()) object->SetActive(true);
}

void MenuManager::DisableObject(engine::Node* object) {
    if (!object) return;
    engine::Log::Info("Disable Object");
    if (object->ActiveSelf()) object->SetActive(false);
}

// --- sound shortcuts ------------------------------------------------------------------------

void MenuManager::PlaySound(const std::string& soundName) {
    if (SoundManager* sound = engine::FindFirst<SoundManager>()) sound->PlaySound(soundName);
}

void MenuManager::StopSound(const std::string& soundName) {
    SoundManager* sound = engine::FindFirst<SoundManager>();
    if (!sound) return;
    engine::Log::Info("STOP " + soundName);
    sound->StopSound(soundName);
}

void MenuManager::PlayButtonClick() {
    if (SoundManager* sound = engine::FindFirst<SoundManager>()) sound->Play_ButtonClick();
}

void MenuManager::MuteUnmute() {
    if (SoundManager* sound = engine::FindFirst<SoundManager>()) sound->MuteUnmute();
}

} // namespace game

TIARA_REGISTER(game::MenuManager)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    game::MenuManager::appJustStarted = true;
    game::ChosenJewelry::type = game::JewelryType::Necklace;
})
