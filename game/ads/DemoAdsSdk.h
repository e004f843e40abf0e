#pragma once
// The built-in advertising network: nothing leaves the device. Ads "load" after a short delay of
// real time; showing one pauses the application (as a phone does when an ad covers the game) and
// shows a full-screen overlay under the persistent scene: a dim layer over the canvas and a panel
// whose close button appears after a few seconds. A rewarded video counts down and pays its
// reward only when it has run to its end. Mode Off never fills, mode Fail reports load errors.

#include "engine/core/Object.h"
#include "game/ads/AdsSdk.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class DemoAdsSdk final : public AdsSdk {
public:
    explicit DemoAdsSdk(AdsMode mode);
    ~DemoAdsSdk() override;

    // Settings of the demo network (real seconds).
    float loadDelay = 1.5f;
    float closeButtonDelay = 5.0f;
    float videoLength = 10.0f;
    double rewardAmount = 1;
    std::string rewardType = "unlock";
    /// The picture on the ad panel; empty shows a plain coloured panel.
    std::string panelPicture = "art/ui/popup.svg";
    std::string logoPicture = "art/ui/logo.svg";

    static constexpr const char* kOverlayName = "DemoAdOverlay";
    /// Above every scene and the banner, below the parental gate.
    static constexpr int kOverlaySortingOrder = 900;
    static constexpr int kBannerSortingOrder = 800;
    static constexpr const char* kBannerName = "DemoAdBanner";
    /// A smart banner: the whole width of the screen, this tall in canvas units (1920 x 1080), at
    /// the top or the bottom as requested. Scenes leave this band free where the banner sits.
    static constexpr float kBannerHeight = 100;
    /// Below the overlay root.
    static constexpr const char* kCloseButtonPath = "Panel/ButtonClose";
    static constexpr const char* kCountdownPath = "Panel/Countdown";

    AdsMode Mode() const { return mode; }

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return initialized; }
    AdHandle CreateInterstitial(const std::string& unitId) override;
    AdHandle CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) override;
    AdHandle RewardedVideo() override;
    void Load(AdHandle ad, const AdRequest& request) override;
    void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded(AdHandle ad) const override;
    void Show(AdHandle ad) override;
    void Hide(AdHandle ad) override;
    void Destroy(AdHandle ad) override;
    void Subscribe(AdHandle ad, AdListener listener) override;
    void Tick() override;

    /// What the overlay's close button does; also for tests and play scripts.
    void CloseShownAd();
    /// The ad on screen now, or 0.
    AdHandle Showing() const { return showing; }
    bool BannerVisible() const;

private:
    enum class Format { Interstitial, Banner, RewardedVideo };
    struct Ad {
        Format format = Format::Interstitial;
        std::string unitId;
        bool loaded = false;
        bool loading = false;
        double due = 0;      ///< when the pending load answers
        bool hidden = false; ///< banner: hidden by the game
        BannerSize size = BannerSize::Smart;
        BannerPosition position = BannerPosition::Top;
        std::vector<AdListener> listeners;
    };

    AdHandle Create(Format format, const std::string& unitId);
    void Post(AdHandle ad, AdEvent event);
    void StartLoad(AdHandle ad);
    void BuildOverlay();
    void RemoveOverlay();
    void UpdateBanner();

    AdsMode mode;
    bool initialized = false;
    std::map<AdHandle, Ad> ads;
    AdHandle nextHandle = 1;
    AdHandle video = 0;
    AdHandle showing = 0;
    double shownAt = 0;
    bool rewardPaid = false;
    engine::Ref<engine::Node> overlay;
    engine::Ref<engine::Node> banner;
};

} // namespace game
