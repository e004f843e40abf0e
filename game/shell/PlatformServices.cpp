/*
 * Holds what the program hands over for opening pages and taking photos, and answers the rest of
 * the game from it. Both holders start empty, so the setters must run before a page can open or a
 * photo can be taken.
 */
#include "game/shell/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/ui/ParentalGate.h"

#include <utility>

namespace game {

namespace {
// A function-local static is built on first use, so a setter called from another file's static
// initialiser still finds it ready.
PlatformServices::UrlOpener& Opener() {
    static PlatformServices::UrlOpener opener;
    return opener;
}
PlatformServices::PhotoTools& PhotoSeam() {
    static PlatformServices::PhotoTools tools;
    return tools;
}
} // namespace

void PlatformServices::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

void PlatformServices::OpenUrl(const std::string& url) {
    // The address is checked before the opener, so a refused one is logged as an error even when
    // no platform is set.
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

void PlatformServices::SetPhotoTools(PhotoTools tools) {
    PhotoSeam() = std::move(tools);
}

const PlatformServices::PhotoTools& PlatformServices::Photos() {
    return PhotoSeam();
}

// All three parts are needed: with both functions set but an empty folder, this is false.
bool PlatformServices::CanTakePhotos() {
    const PhotoTools& tools = PhotoSeam();
    return tools.readScreen && tools.writePng && !tools.folder.empty();
}

// The title and the key labels share one look, white with the same outline colour.
engine::ParentalGateStyle PlatformServices::GateStyle() {
    engine::ParentalGateStyle style;
    style.panelPicture = "art/ui/popup.svg";
    style.keyPicture = "art/ui/panel.svg";
    style.closePicture = "art/ui/btn_close.svg";
    style.backdrop = {0.25f, 0.1f, 0.3f, 0.7f};
    style.panel = engine::Color::White();
    style.title = engine::Color::White();
    style.titleOutline = {0.78f, 0.36f, 0.6f, 1};
    style.text = {0.42f, 0.2f, 0.42f, 1};
    style.key = {0.97f, 0.5f, 0.69f, 1};
    style.keyLabel = engine::Color::White();
    style.keyLabelOutline = {0.78f, 0.36f, 0.6f, 1};
    return style;
}

} // namespace game
