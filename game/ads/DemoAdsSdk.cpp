/*
 * Simulates an ad network with a map of ads, real-time deadlines and UI nodes built in code. Load
 * only sets a deadline; Tick, called once a frame, completes loads that are due, pays the video
 * reward and refreshes the countdown and the banner. Results are never handed to listeners
 * directly: Post queues them, and they run when the main-thread queue is drained. At most one
 * full-screen ad is up at a time, recorded in showing, and CloseShownAd ends it and resumes the
 * engine that Show paused.
 */
#include "game/ads/DemoAdsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MainThreadQueue.h"

#include <cmath>

namespace game {

namespace {
constexpr engine::Vec2 kCanvasSize{1920, 1080};

engine::Node* AddUiChild(engine::Node* parent, const char* name, engine::Vec2 size, engine::Vec2 pos) {
    engine::Node* n = parent->AddChild(name);
    n->SetHasRect(true);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(pos);
    return n;
}

// Anchors at opposite corners with no size difference make the node fill its parent, whatever the
// parent's size.
void Stretch(engine::Node* n) {
    engine::RectData& r = n->EditRect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}
} // namespace

DemoAdsSdk::DemoAdsSdk(AdsMode m) : mode(m) {}

DemoAdsSdk::~DemoAdsSdk() {
    // The provider sits in a static slot and can be destroyed after the engine at process exit,
    // when there are no nodes left to remove.
    if (engine::Engine::Exists()) {
        RemoveOverlay();
        if (engine::Node* b = banner.Get()) engine::Engine::Get().Destroy(b);
    }
}

void DemoAdsSdk::Initialize(const std::string& appId) {
    initialized = true;
    engine::Log::Info("Demo ads: initialised for \"" + appId + "\"");
}

AdHandle DemoAdsSdk::Create(Format format, const std::string& unitId) {
    // Handles start at 1 and count up, so 0 stays free to mean none, and a destroyed ad's number
    // is not handed to the next one.
    const AdHandle h = nextHandle++;
    Ad& ad = ads[h];
    ad.format = format;
    ad.unitId = unitId;
    return h;
}

AdHandle DemoAdsSdk::CreateInterstitial(const std::string& unitId) {
    return Create(Format::Interstitial, unitId);
}

AdHandle DemoAdsSdk::CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) {
    const AdHandle h = Create(Format::Banner, unitId);
    ads[h].size = size;
    ads[h].position = position;
    return h;
}

AdHandle DemoAdsSdk::RewardedVideo() {
    // Created on first use and shared from then on. After Destroy the next call makes a new object
    // with a new handle and no listeners, so callers must subscribe again.
    if (!video) video = Create(Format::RewardedVideo, "");
    return video;
}

void DemoAdsSdk::Post(AdHandle h, AdEvent event) {
    auto it = ads.find(h);
    if (it == ads.end()) return;
    event.ad = h;
    for (const AdListener& l : it->second.listeners)
        MainThreadQueue::Ads().Post([l, event] { l(event); });
}

void DemoAdsSdk::StartLoad(AdHandle h) {
    auto it = ads.find(h);
    if (it == ads.end()) return;
    Ad& ad = it->second;
    // Repeated requests are dropped: one made while a load is pending does not move its deadline,
    // and one for a loaded ad brings no second Loaded event. With the default delay, a load asked
    // for at 20.0 s is due at 21.5 s even if it is asked for again at 21.0 s.
    if (ad.loaded || ad.loading || mode == AdsMode::Off) return; // off: the request is never answered
    ad.loading = true;
    ad.due = engine::Time::RealTime() + loadDelay;
}

void DemoAdsSdk::Load(AdHandle ad, const AdRequest&) {
    StartLoad(ad);
}

void DemoAdsSdk::LoadRewardedVideo(const AdRequest&, const std::string& unitId) {
    const AdHandle h = RewardedVideo();
    ads[h].unitId = unitId;
    StartLoad(h);
}

bool DemoAdsSdk::IsLoaded(AdHandle h) const {
    auto it = ads.find(h);
    return it != ads.end() && it->second.loaded;
}

void DemoAdsSdk::Show(AdHandle h) {
    auto it = ads.find(h);
    if (it == ads.end()) return;
    Ad& ad = it->second;
    if (ad.format == Format::Banner) {
        // A banner may be shown before it has loaded; only the flag changes then, and UpdateBanner
        // reveals it once the load completes.
        ad.hidden = false;
        UpdateBanner();
        return;
    }
    if (!ad.loaded || showing) return;
    ad.loaded = false; // a shown ad is used up; the game loads the next one
    // Must be set before BuildOverlay, which looks up the shown ad to choose the title.
    showing = h;
    shownAt = engine::Time::RealTime();
    rewardPaid = false;
    BuildOverlay();
    Post(h, {.type = AdEventType::Opened});
    if (ad.format == Format::RewardedVideo) Post(h, {.type = AdEventType::Started});
    // The ad covers the game as another app would: the game goes to the background.
    if (engine::Engine::Exists()) engine::Engine::Get().Pause();
}

void DemoAdsSdk::Hide(AdHandle h) {
    auto it = ads.find(h);
    if (it == ads.end() || it->second.format != Format::Banner) return;
    it->second.hidden = true;
    UpdateBanner();
}

void DemoAdsSdk::Destroy(AdHandle h) {
    if (showing == h) {
        RemoveOverlay();
        showing = 0;
    }
    // Read before the erase, which drops the format. The count test comes first because operator[]
    // would insert an entry for an unknown handle.
    const bool wasBanner = ads.count(h) && ads[h].format == Format::Banner;
    ads.erase(h);
    if (h == video) video = 0;
    if (wasBanner)
        if (engine::Node* b = banner.Get()) {
            engine::Engine::Get().Destroy(b);
            banner.Reset();
        }
}

void DemoAdsSdk::Subscribe(AdHandle h, AdListener listener) {
    auto it = ads.find(h);
    if (it != ads.end() && listener) it->second.listeners.push_back(std::move(listener));
}

void DemoAdsSdk::Tick() {
    const double now = engine::Time::RealTime();
    // Post only queues calls and leaves the map alone, so no game handler can create or destroy an
    // ad while this loop is iterating.
    for (auto& [h, ad] : ads) {
        if (!ad.loading || now < ad.due) continue;
        ad.loading = false;
        if (mode == AdsMode::Fail) {
            Post(h,
                 {.type = AdEventType::FailedToLoad, .message = "No fill: the demo network is set to fail"});
        } else {
            ad.loaded = true;
            Post(h, {.type = AdEventType::Loaded});
        }
    }
    UpdateBanner();

    if (!showing) return;
    engine::Node* root = overlay.Get();
    const double elapsed = now - shownAt;
    const bool isVideo = ads.count(showing) && ads[showing].format == Format::RewardedVideo;
    // rewardPaid limits the reward to one per showing. With the default times the close button
    // appears at 5 s and the reward is due at 10 s, so closing at 7 s clears showing and pays
    // nothing. This stands before the overlay test, so payment does not depend on the overlay
    // existing.
    if (isVideo && !rewardPaid && elapsed >= videoLength) {
        rewardPaid = true;
        Post(showing,
             {.type = AdEventType::Rewarded, .rewardAmount = rewardAmount, .rewardType = rewardType});
    }
    if (!root) return;
    if (engine::Node* close = root->Find(kCloseButtonPath)) close->SetActive(elapsed >= closeButtonDelay);
    if (engine::Node* countdown = root->Find(kCountdownPath))
        if (auto* text = countdown->GetComponent<engine::Text>()) {
            // Rounding up keeps the display from reaching 0 early: 3.2 s into a 10 s video leaves
            // 6.8, shown as 7, and the last second shows 1. An interstitial counts down to its
            // close button instead and goes blank when the button appears.
            if (isVideo && !rewardPaid)
                text->text =
                    "Reward in " + std::to_string(static_cast<int>(std::ceil(videoLength - elapsed)));
            else if (isVideo)
                text->text = "Reward earned!";
            else
                text->text = elapsed >= closeButtonDelay
                                 ? ""
                                 : std::to_string(static_cast<int>(std::ceil(closeButtonDelay - elapsed)));
        }
}

void DemoAdsSdk::CloseShownAd() {
    // Makes a second call harmless: no extra Resume and no second Closed event.
    if (!showing) return;
    const AdHandle h = showing;
    // Cleared before Closed is posted, so a handler of that event can show another ad without
    // being turned away by the test in Show.
    showing = 0;
    RemoveOverlay();
    if (engine::Engine::Exists()) engine::Engine::Get().Resume();
    Post(h, {.type = AdEventType::Closed});
}

bool DemoAdsSdk::BannerVisible() const {
    engine::Node* b = banner.Get();
    return b && b->ActiveSelf();
}

void DemoAdsSdk::BuildOverlay() {
    if (!engine::Engine::Exists()) return;
    // Removes any leftover first, so two overlays never stack up.
    RemoveOverlay();
    engine::Node* root = engine::Engine::Get().PersistentScene().AddRoot(kOverlayName);
    root->AddComponent<engine::Canvas>()->sortingOrder = kOverlaySortingOrder;
    overlay = root;

    engine::Node* dim = AddUiChild(root, "Dim", kCanvasSize, {0, 0});
    Stretch(dim);
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->color = {0, 0, 0, 0.75f}; // takes every tap meant for the game below

    engine::Node* panel = AddUiChild(root, "Panel", {1200, 760}, {0, 0});
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->color = {0.98f, 0.9f, 0.96f, 1};
    if (!panelPicture.empty()) {
        panelImage->SetSprite(panelPicture);
        // The image colour tints the sprite, so the plain panel's pink gives way to white to show
        // the picture in its own colours.
        panelImage->color = engine::Color::White();
    }
    if (!logoPicture.empty()) {
        auto* logo = AddUiChild(panel, "Logo", {520, 330}, {0, 40})->AddComponent<engine::Image>();
        logo->SetSprite(logoPicture);
        logo->preserveAspect = true;
        logo->raycastTarget = false;
    }

    auto* title = AddUiChild(panel, "Title", {1100, 120}, {0, 260})->AddComponent<engine::Text>();
    const bool isVideo = ads.count(showing) && ads[showing].format == Format::RewardedVideo;
    title->text = isVideo ? "Demo video" : "Demo advertisement";
    // This name and "ButtonClose" below, with their parent "Panel", must match kCountdownPath and
    // kCloseButtonPath, or Tick will not find them. The text starts empty and Tick fills it in.
    AddUiChild(panel, "Countdown", {600, 120}, {0, -250})->AddComponent<engine::Text>();

    engine::Node* close = AddUiChild(panel, "ButtonClose", {140, 140}, {520, 300});
    close->AddComponent<engine::Image>()->color = {0.36f, 0.18f, 0.35f, 1};
    auto* button = close->AddComponent<engine::Button>();
    // The lambda holds a bare this, which is why the destructor removes the overlay: the button
    // must not outlive the provider.
    button->onClick.AddListener([this] { CloseShownAd(); });
    auto* cross = AddUiChild(close, "Text", {140, 140}, {0, 0})->AddComponent<engine::Text>();
    cross->text = "X";
    cross->color = engine::Color::White();
    close->SetActive(false);
}

void DemoAdsSdk::RemoveOverlay() {
    // The Ref gives null if the node is already gone, so calling this with no overlay is fine.
    if (engine::Node* root = overlay.Get()) engine::Engine::Get().Destroy(root);
    overlay.Reset();
}

void DemoAdsSdk::UpdateBanner() {
    if (!engine::Engine::Exists()) return;
    const Ad* bannerAd = nullptr;
    // The map is ordered by handle and the loop does not stop early, so with several banners the
    // newest one decides.
    for (const auto& [h, ad] : ads)
        if (ad.format == Format::Banner) bannerAd = &ad;
    const bool visible = bannerAd && bannerAd->loaded && !bannerAd->hidden;
    engine::Node* b = banner.Get();
    // The node is built only when a banner first becomes visible; after that it is kept and
    // switched on or off. Its edge is therefore fixed at that moment, and Destroy has to remove
    // the node before another position can take effect.
    if (!b && !visible) return;
    if (!b) {
        b = engine::Engine::Get().PersistentScene().AddRoot(kBannerName);
        b->AddComponent<engine::Canvas>()->sortingOrder = kBannerSortingOrder;
        // Smart: the whole width, at the requested edge. Taps go through it to the game: nothing
        // in the demo network leads outside the game.
        const float edge = bannerAd->position == BannerPosition::Top ? 1.0f : 0.0f;
        engine::Node* strip = AddUiChild(b, "Strip", {0, kBannerHeight}, {0, 0});
        engine::RectData& r = strip->EditRect();
        // For Top, edge is 1: anchors and pivot sit on the screen's upper edge and the strip hangs
        // 100 units down from it. The line below uses 1 - edge, here 0, which is the strip's lower
        // side. Bottom mirrors both. A width of 0 between anchors 0 and 1 means the full width.
        r.anchorMin = {0, edge};
        r.anchorMax = {1, edge};
        r.pivot = {0.5f, edge};
        auto* stripImage = strip->AddComponent<engine::Image>();
        stripImage->color = {1, 0.96f, 0.89f, 1}; // the game's cream
        stripImage->raycastTarget = false;
        // A pink line along the edge that faces the game.
        engine::Node* line = AddUiChild(strip, "Line", {0, 6}, {0, 0});
        engine::RectData& l = line->EditRect();
        l.anchorMin = {0, 1 - edge};
        l.anchorMax = {1, 1 - edge};
        l.pivot = {0.5f, 1 - edge};
        auto* lineImage = line->AddComponent<engine::Image>();
        lineImage->color = {0.97f, 0.5f, 0.69f, 1};
        lineImage->raycastTarget = false;
        auto* label = AddUiChild(strip, "Text", {1200, kBannerHeight}, {0, 0})->AddComponent<engine::Text>();
        label->text = "Demo banner";
        label->fontSize = 46;
        label->color = {0.42f, 0.2f, 0.42f, 1};
        banner = b;
    }
    // Runs every frame through Tick, so the node is touched only when its state really changes.
    if (b->ActiveSelf() != visible) b->SetActive(visible);
}

} // namespace game
