#pragma once
// The ad service the scenes talk to: it creates and loads the SDK's interstitial, banner and
// rewarded video, answers whether a video is ready, shows ads on request and handles the SDK's
// events (on the main thread, drained once a frame in Update). Its object survives scene loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsSdk.h"

#include <string>

namespace game {

class AdsManager : public engine::Behaviour {
    TIARA_COMPONENT(AdsManager)
public:
    // Identifiers given to the SDK (the demo network accepts any).
    std::string adsAppId = "demo-app";
    std::string interstitialUnitId = "demo-interstitial";
    std::string startInterstitialUnitId = "demo-start-interstitial";
    std::string videoUnitId = "demo-rewarded-video";
    std::string bannerUnitId = "demo-banner";
    bool allowBannerShowing = true;

    /// Last known readiness of the rewarded video.
    static inline bool videoReady = false;
    /// The item key of the pending unlock.
    static inline std::string watchVideoForItem;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Initialize();
    void ShowInterstitial();
    bool isVideoAvaiable();
    void IsVideoRewardAvailable();
    void VideoRewardIsReady();
    void VideoRewardNotReady();
    void ShowVideoReward();
    void HideBanner(bool shouldDisallowBanner);
    void ShowBanner(bool shouldAllowBanner);
    /// The reward: unlocks the item named by `watchVideoForItem` through the controller of its
    /// room (an IRewardedUnlock on the object the key's room names) and saves that room's unlock
    /// lists. A room that is not loaded, or a position outside its list, unlocks nothing. The key
    /// stays; the next locked item tapped replaces it.
    void VideoRewarded();

    AdHandle InterstitialHandle() const { return interstitial; }
    AdHandle BannerHandle() const { return banner; }
    AdHandle VideoHandle() const { return video; }

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

private:
    engine::Routine InitializeSteps();
    void OnInterstitialEvent(const AdEvent& e);
    void OnVideoEvent(const AdEvent& e);
    void OnBannerEvent(const AdEvent& e);

    AdHandle interstitial = 0;
    AdHandle video = 0;
    AdHandle banner = 0;
    AdRequest interstitialRequest;
    AdRequest videoRequest;
    AdRequest bannerRequest;
    bool initializing = false;
};

} // namespace game
