#include "game/ads/AdsSdk.h"

#include "engine/core/ProcessState.h"
#include "game/ads/DemoAdsSdk.h"
#include "game/ads/MainThreadQueue.h"

namespace game {

namespace {
std::unique_ptr<AdsSdk>& Slot() {
    static std::unique_ptr<AdsSdk> sdk;
    return sdk;
}
} // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "demo") return AdsMode::Demo;
    if (text == "off") return AdsMode::Off;
    if (text == "fail") return AdsMode::Fail;
    return std::nullopt;
}

AdsSdk& AdsSdk::Current() {
    if (!Slot()) Slot() = std::make_unique<DemoAdsSdk>(AdsMode::Demo);
    return *Slot();
}

void AdsSdk::Install(std::unique_ptr<AdsSdk> sdk) {
    // Events of the old provider must not reach listeners of the new one.
    MainThreadQueue::Ads().Clear();
    Slot() = std::move(sdk);
}

void AdsSdk::UseDemo(AdsMode mode) {
    Install(std::make_unique<DemoAdsSdk>(mode));
}

void AdsSdk::Pump() {
    Current().Tick();
    MainThreadQueue::Ads().Drain();
}

} // namespace game

// A fresh start in the same process gets a fresh network in the same mode: ads loaded or shown
// before belong to services that are gone.
TIARA_PROCESS_RESET([] {
    if (auto* demo = dynamic_cast<game::DemoAdsSdk*>(&game::AdsSdk::Current()))
        game::AdsSdk::UseDemo(demo->Mode());
})
