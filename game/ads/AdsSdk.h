#pragma once
// What the game asks of an advertising SDK: initialise; create, load, show, hide and destroy
// interstitials, a banner and the rewarded video; and the events they report. Events reach their
// listeners only through MainThreadQueue::Ads(), so handlers always run on the main thread.
// The built-in provider is DemoAdsSdk; a mobile SDK would be a second implementation.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// An ad object of the SDK; 0 is none.
using AdHandle = std::uint32_t;

enum class AdEventType { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };

struct AdEvent {
    AdHandle ad = 0;
    AdEventType type = AdEventType::Loaded;
    std::string message;     ///< why a load failed
    double rewardAmount = 0; ///< rewarded video only
    std::string rewardType;
};

/// A request without targeting: the game never sends anything about the player.
struct AdRequest {};

enum class BannerSize { Smart };
enum class BannerPosition { Top, Bottom };

using AdListener = std::function<void(const AdEvent&)>;

/// How the built-in provider behaves (`--ads demo|off|fail`).
enum class AdsMode { Demo, Off, Fail };
std::optional<AdsMode> ParseAdsMode(std::string_view text);

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual AdHandle CreateInterstitial(const std::string& unitId) = 0;
    virtual AdHandle CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
    /// The SDK's single rewarded-video object.
    virtual AdHandle RewardedVideo() = 0;
    /// Loads an interstitial or the banner.
    virtual void Load(AdHandle ad, const AdRequest& request) = 0;
    virtual void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded(AdHandle ad) const = 0;
    virtual void Show(AdHandle ad) = 0;
    virtual void Hide(AdHandle ad) = 0;
    virtual void Destroy(AdHandle ad) = 0;
    /// Adds a listener for the events of `ad`; called on the main thread only.
    virtual void Subscribe(AdHandle ad, AdListener listener) = 0;
    /// Main-thread work of the provider, once a frame (the demo network's timers live here).
    virtual void Tick() {}

    /// The provider in use; the demo network in demo mode unless another was installed.
    static AdsSdk& Current();
    static void Install(std::unique_ptr<AdsSdk> sdk);
    /// Installs a fresh demo network in `mode`.
    static void UseDemo(AdsMode mode);
    /// Ticks the provider and runs the events that reached the main-thread queue.
    static void Pump();
};

} // namespace game
