/*
 * Connects the game's ad requests to whichever AdsSdk is installed and turns the SDK's events into
 * log lines, reloads and unlocks. Initialize starts a routine that creates the rewarded video, the
 * interstitial and the banner over several frames and keeps a handle for each, with 0 meaning not
 * created yet, so requests made too early do nothing. Update pumps the SDK, which is how queued
 * events reach the On...Event handlers. For a rewarded video, watchVideoForItem must hold the item
 * key before the reward event arrives, because VideoRewarded reads it then to find the room and
 * the item.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "game/ads/FakeLoading.h"
#include "game/ads/IRewardedUnlock.h"
#include "game/ads/ItemKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

namespace {
// Both Closed handlers end here, so the loading cover goes away whichever full-screen ad was
// closed. Without a FakeLoading to be found it does nothing.
void HideFakeLoadingNow() {
    if (auto* f = engine::FindFirst<FakeLoading>()) f->SetShowFakeLoading("");
}

/// Which room an item key belongs to (the first word the key contains, in this order) and the
/// object its controller lives on.
struct RewardRoom {
    // Both views point at string literals, which live as long as the program, so the table holds
    // no dangling text.
    std::string_view word;
    std::string_view controller;
};
// Order matters, since VideoRewarded stops at the first word found: a key containing both
// "DressUp" and "MakeUpSalon" would go to DressUpGameManager. A new room needs a row here and an
// IRewardedUnlock on the object named in it.
constexpr RewardRoom kRewardRooms[] = {
    {"DressUp", "DressUpGameManager"},
    {"JewelryMaker", "JewelryMakerManager"},
    {"MakeUpSalon", "MakeUpManager"},
};

// Finds the unlock interface by dynamic_cast, so a controller of any component class will do. The
// first match wins, and the pointer is borrowed from the node, so it must not be kept beyond the
// node's life.
IRewardedUnlock* UnlockTargetOn(const engine::Node& node) {
    for (const auto& component : node.Components())
        if (auto* target = dynamic_cast<IRewardedUnlock*>(component.get())) return target;
    return nullptr;
}
} // namespace

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    t.Field("adsAppId", &AdsManager::adsAppId)
        .Field("interstitialUnitId", &AdsManager::interstitialUnitId)
        .Field("startInterstitialUnitId", &AdsManager::startInterstitialUnitId)
        .Field("videoUnitId", &AdsManager::videoUnitId)
        .Field("bannerUnitId", &AdsManager::bannerUnitId)
        .Field("allowBannerShowing", &AdsManager::allowBannerShowing)
        .Method("Initialize", &AdsManager::Initialize)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable)
        .Method("ShowVideoReward", &AdsManager::ShowVideoReward)
        .Method("HideBanner", &AdsManager::HideBanner)
        .Method("ShowBanner", &AdsManager::ShowBanner);
}

void AdsManager::Awake() {
    GetNode()->SetName("AdsManager");
    engine::Engine::Get().DontDestroyOnLoad(GetNode());
}

void AdsManager::Update() {
    // Ticks the provider before draining its queue, so a demo load that falls due in this frame is
    // reported in the same call.
    AdsSdk::Pump();
}

void AdsManager::OnDisable() {
    if (banner) {
        AdsSdk::Current().Destroy(banner);
        // Clearing the handle makes later HideBanner and ShowBanner calls skip the SDK instead of
        // passing a destroyed ad.
        banner = 0;
    }
}

void AdsManager::Initialize() {
    // The flag covers the frames in which the routine has started but no handle exists yet; the
    // handles cover the time after it has finished. A second run would create another interstitial
    // and subscribe the video's handler twice, which would pay each reward twice.
    if (initializing || interstitial || video) {
        engine::Log::Warning("AdsManager: Initialize called again; the ads made the first time stay");
        return;
    }
    initializing = true;
    StartRoutine(InitializeSteps());
}

engine::Routine AdsManager::InitializeSteps() {
    AdsSdk& sdk = AdsSdk::Current();
    if (!sdk.IsInitialized()) sdk.Initialize(adsAppId);
    // The SDK keeps these listeners and may outlive this component, so they hold a Ref and test it
    // on each event. Capturing the bare pointer would leave a late event calling into a destroyed
    // object.
    engine::Ref<AdsManager> self = this;
    auto forward = [self](void (AdsManager::*handler)(const AdEvent&)) {
        return [self, handler](const AdEvent& e) {
            if (AdsManager* m = self.Get()) (m->*handler)(e);
        };
    };

    co_await engine::EndOfFrame();
    video = sdk.RewardedVideo();
    // Subscribing comes before loading for each ad, because an event is delivered only to
    // listeners present when it is posted.
    sdk.Subscribe(video, forward(&AdsManager::OnVideoEvent));
    sdk.LoadRewardedVideo(videoRequest, videoUnitId);

    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    interstitial = sdk.CreateInterstitial(interstitialUnitId);
    sdk.Subscribe(interstitial, forward(&AdsManager::OnInterstitialEvent));
    sdk.Load(interstitial, interstitialRequest);

    co_await engine::EndOfFrame();
    banner = sdk.CreateBanner(bannerUnitId, BannerSize::Smart, BannerPosition::Top);
    sdk.Subscribe(banner, forward(&AdsManager::OnBannerEvent));

    co_await engine::EndOfFrame();
    sdk.Load(banner, bannerRequest);
    initializing = false;
}

void AdsManager::OnInterstitialEvent(const AdEvent& e) {
    switch (e.type) {
    case AdEventType::Closed:
        engine::Log::Info("HandleAdClosed event received");
        // The ad just closed is used up, so the next one is requested now to be ready for a later
        // ShowInterstitial.
        AdsSdk::Current().Load(interstitial, interstitialRequest);
        HideFakeLoadingNow();
        break;
    case AdEventType::Loaded:
        engine::Log::Info("HandleAdLoaded event received");
        break;
    case AdEventType::Opened:
        engine::Log::Info("HandleAdOpened event received");
        break;
    case AdEventType::LeftApplication:
        engine::Log::Info("HandleAdLeftApplication event received");
        break;
    case AdEventType::FailedToLoad:
        // No retry happens here; the next ShowInterstitial finds nothing loaded and sends a new
        // request.
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + e.message);
        break;
    default:
        break;
    }
}

void AdsManager::OnBannerEvent(const AdEvent& e) {
    if (e.type == AdEventType::FailedToLoad)
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + e.message);
}

void AdsManager::OnVideoEvent(const AdEvent& e) {
    switch (e.type) {
    case AdEventType::Rewarded: {
        std::string amount = std::to_string(e.rewardAmount);
        // std::to_string writes six decimals, so 1 becomes "1.000000", is cut to "1." here and to
        // "1" by the next line, while 2.5 ends as "2.5". The decimal point stops the trimming, so
        // 10 keeps its own zero.
        amount.erase(amount.find_last_not_of('0') + 1);
        if (!amount.empty() && amount.back() == '.') amount.pop_back();
        engine::Log::Info("HandleRewardBasedVideoRewarded event received for " + amount + " " + e.rewardType);
        // The unlock hangs on the Rewarded event, not on Closed, so a video closed before it has
        // paid unlocks nothing.
        VideoRewarded();
        break;
    }
    case AdEventType::Closed:
        engine::Log::Info("HandleRewardBasedVideoClosed event received");
        AdsSdk::Current().LoadRewardedVideo(videoRequest, videoUnitId);
        HideFakeLoadingNow();
        break;
    case AdEventType::FailedToLoad:
        engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
        videoReady = false;
        break;
    case AdEventType::Loaded:
        engine::Log::Info("HandleRewardBasedVideoLoaded event received");
        break;
    case AdEventType::Opened:
        engine::Log::Info("HandleRewardBasedVideoOpened event received");
        break;
    case AdEventType::Started:
        engine::Log::Info("HandleRewardBasedVideoStarted event received");
        break;
    case AdEventType::LeftApplication:
        engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
        break;
    }
}

// When no ad is loaded, this call shows nothing and only asks for one; the player sees an ad on a
// later call.
void AdsManager::ShowInterstitial() {
    if (!interstitial) return;
    AdsSdk& sdk = AdsSdk::Current();
    if (sdk.IsLoaded(interstitial))
        sdk.Show(interstitial);
    else
        sdk.Load(interstitial, interstitialRequest);
}

bool AdsManager::isVideoAvaiable() {
    engine::Log::Info("isVideoAvailable");
    return video && AdsSdk::Current().IsLoaded(video);
}

// Returns nothing: the answer is left in the static videoReady, where callers read it afterwards.
void AdsManager::IsVideoRewardAvailable() {
    if (isVideoAvaiable()) {
        engine::Log::Info("Video reward is available!");
        VideoRewardIsReady();
    } else {
        engine::Log::Info("Video reward is not available!");
        VideoRewardNotReady();
    }
}

void AdsManager::VideoRewardIsReady() {
    videoReady = true;
}
void AdsManager::VideoRewardNotReady() {
    videoReady = false;
}

void AdsManager::ShowVideoReward() {
    // Asks the SDK again because videoReady is only the last answer and may be out of date by now.
    if (video && AdsSdk::Current().IsLoaded(video))
        AdsSdk::Current().Show(video);
    else
        videoReady = false;
}

void AdsManager::HideBanner(bool shouldDisallowBanner) {
    // With false the banner is hidden for the moment and the permission stays, so
    // ShowBanner(false) can bring it back. With true, ShowBanner(false) has no effect until
    // someone calls ShowBanner(true).
    if (shouldDisallowBanner) allowBannerShowing = false;
    if (banner) AdsSdk::Current().Hide(banner);
}

void AdsManager::ShowBanner(bool shouldAllowBanner) {
    if (shouldAllowBanner) allowBannerShowing = true;
    if (allowBannerShowing && banner) AdsSdk::Current().Show(banner);
}

void AdsManager::VideoRewarded() {
    const std::string& key = watchVideoForItem;
    engine::Log::Info("VideoRewarded: reward for \"" + key + "\"");
    const std::optional<ItemKey> item = ParseItemKey(key);
    const RewardRoom* room = nullptr;
    for (const RewardRoom& r : kRewardRooms) {
        if (key.find(r.word) != std::string::npos) {
            room = &r;
            break;
        }
    }
    // Both parts are needed: the parsed item gives the category and position, the room gives the
    // object to ask. A key that fails either test ends here, before any scene lookup.
    if (!item || !room) {
        engine::Log::Warning("VideoRewarded: \"" + key + "\" names no item of a room; nothing is unlocked");
        return;
    }
    engine::Node* controller = engine::Engine::Get().Find(room->controller);
    // A missing object and an object without the interface both end as null, and so take the same
    // exit below.
    IRewardedUnlock* target = controller ? UnlockTargetOn(*controller) : nullptr;
    if (!target) {
        // The player has left the room the item belongs to.
        engine::Log::Info("VideoRewarded: no \"" + std::string(room->controller) + "\" on the scene for \"" +
                          key + "\"; nothing is unlocked");
        return;
    }
    switch (target->UnlockRewardedItem(item->category, item->position)) {
    case IRewardedUnlock::Outcome::Unlocked:
        engine::Log::Info("VideoRewarded: unlocked " + item->category + " " + std::to_string(item->position));
        break;
    case IRewardedUnlock::Outcome::UnknownCategory:
        engine::Log::Warning("VideoRewarded: " + std::string(room->controller) + " has no list \"" +
                             item->category + "\" for \"" + key + "\"; nothing is unlocked");
        break;
    case IRewardedUnlock::Outcome::OutsideList:
        engine::Log::Warning("VideoRewarded: \"" + key + "\" is outside its list; nothing is unlocked");
        // Returns instead of breaking, so the save after the switch is skipped for a position
        // outside the list.
        return;
    }
    target->SaveRewardedUnlocks();
}

} // namespace game

TIARA_REGISTER(game::AdsManager)

// A fresh start of the game in the same process begins from these values.
TIARA_PROCESS_RESET([] {
    // Static members outlive the engine's objects, so without this a new start would inherit the
    // previous run's readiness and pending item.
    game::AdsManager::videoReady = false;
    game::AdsManager::watchVideoForItem.clear();
})
