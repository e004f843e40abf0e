#include "game/shell/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/ui/ParentalGate.h"

#include <utility>

namespace game {

namespace {
PlatformServices::UrlOpener& Opener() {
    static PlatformServices::UrlOpener opener;
    return opener;
}
} // namespace

void PlatformServices::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

void PlatformServices::OpenUrl(const std::string& url) {
    if (!engine::UrlGate::IsAllowedUrl(url)) {
        engine::Log::Error("OpenUrl: refusing \"" + url + "\": only http and https addresses open");
        return;
    }
    if (!Opener()) {
        engine::Log::Warning("OpenUrl: no platform to open \"" + url + "\"");
        return;
    }
    Opener()(url);
}

} // namespace game
