#pragma once
// Pages outside the game. The game holds no handle on the platform, so the program that made the
// platform hands over how to open a page (engine::UrlGate::OpenUrl, which asks a grown-up first
// through the parental gate, opens only http and https addresses, and then has the platform
// launch it). Photos the same way: the program hands over how to read the screen, how to write a
// PNG and which folder photos go to (the user's pictures folder, or the save folder of a headless
// run or a play script).

#include "engine/render/Bitmap.h"
#include "engine/ui/ParentalGate.h"

#include <filesystem>
#include <functional>
#include <string>

namespace game {

class PlatformServices {
public:
    using UrlOpener = std::function<void(const std::string&)>;

    /// Set by the program at start-up: `[&urls](const std::string& u) { urls.OpenUrl(u); }`.
    static void SetUrlOpener(UrlOpener opener);
    /// Refuses anything but http and https with a log line; without an opener logs that no page opens.
    static void OpenUrl(const std::string& url);
    /// The grown-up check drawn like the game's other panels: its pop-up panel, its pink buttons
    /// for keys, its close button, its title and text colours. The program gives it to
    /// engine::ParentalGate::SetStyle at start-up.
    static engine::ParentalGateStyle GateStyle();

    struct PhotoTools {
        /// The scene drawn as it stands now, the whole screen (letterbox bars included).
        std::function<bool(engine::Bitmap& screen)> readScreen;
        /// Writes a picture as a PNG file; false, with a log line, when it cannot.
        std::function<bool(const engine::Bitmap& picture, const std::filesystem::path& file)> writePng;
        /// Where photos go; made when the first photo is kept.
        std::filesystem::path folder;
    };
    /// Set by the program at start-up; empty tools (a test world without a platform) take no photo.
    static void SetPhotoTools(PhotoTools tools);
    static const PhotoTools& Photos();
    static bool CanTakePhotos();
};

} // namespace game
