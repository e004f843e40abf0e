#pragma once
// The game binary's command-line flags.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool windowed = false;
    bool fast = false;
    bool drawEveryFrame = false; ///< headless and fast: rasterise every frame, as a window does
    bool help = false;
    bool checkScenes = false;
    std::string playScript;
    std::string scene;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;    ///< take one screenshot after the first scene settles, then quit
    std::string screenshotDir; ///< where play-script screenshots go
    std::string contactSheet;
    std::string ads = "demo";
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> clock;
    int width = 1280;
    int height = 720;
    int frames = -1; ///< headless: quit after this many frames
};

/// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string HelpText();

} // namespace app
