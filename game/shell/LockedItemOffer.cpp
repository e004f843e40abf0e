/*
 * Turns a tap on a locked item into a yes/no question and acts on the answer. Offer records the
 * key and gives the dialog a callback into WatchVideo, which chooses between the video and the
 * caller's fallback. ShowVideoNotReady writes its own texts into the canvas's message pop-up and
 * opens it.
 */
#include "game/shell/LockedItemOffer.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"
#include "game/shell/PopUps.h"

#include <utility>

namespace game {

namespace {
void SetText(engine::Node* canvas, const char* path, const char* value) {
    engine::Node* node = canvas->Find(path);
    if (auto* text = node ? node->GetComponent<engine::Text>() : nullptr) text->text = value;
}
} // namespace

void LockedItemOffer::Offer(engine::Node* canvas, const std::string& itemKey,
                            std::function<void()> videoNotReady) {
    // Stored before the question is asked: WatchVideo is not given the key, so it must already be
    // in place when yes runs.
    AdsManager::watchVideoForItem = itemKey;
    auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (!menus) {
        engine::Log::Warning("LockedItemOffer: no MenuManager on the canvas to ask about " + itemKey);
        return;
    }
    menus->ShowPopUpDialog(kTitle, kQuestion,
                           [notReady = std::move(videoNotReady)] { WatchVideo(notReady); });
}

void LockedItemOffer::WatchVideo(const std::function<void()>& videoNotReady) {
    auto* ads = engine::FindFirst<AdsManager>();
    if (AdsManager::videoReady) {
        engine::Log::Info("GLEDA VIDEO ZA REWARD");
        if (ads) ads->ShowVideoReward();
    } else if (videoNotReady) {
        videoNotReady();
    }
    if (ads) ads->IsVideoRewardAvailable();
}

// Opens the pop-up directly instead of through MenuManager, so the record of the current pop-up
// stays as it was.
void LockedItemOffer::ShowVideoNotReady(engine::Node* canvas) {
    engine::Log::Info("PRIKAZI NIJE READY POPUP");
    engine::Node* popUp = canvas ? canvas->Find(PopUps::kPopUpMessage) : nullptr;
    if (!popUp) return;
    SetText(canvas, PopUps::kMessageTitle, kNotReadyTitle);
    SetText(canvas, PopUps::kMessageText, kNotReadyText);
    popUp->SetActive(true);
    if (auto* menu = popUp->GetComponent<Menu>()) menu->SetIsOpen(true);
}

} // namespace game
