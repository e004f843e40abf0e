#pragma once
// The game binary's command-line flags. Each flag is one entry of a table (Options.cpp) that both
// the parser and --help read, so --help lists every flag the game takes, with its default.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

/// One flag as --help shows it.
struct FlagInfo {
    std::string_view name;    ///< "--size"
    std::string_view value;   ///< what follows it ("WxH"); empty for a switch
    std::string_view help;    ///< what it does and its default
    std::string_view example; ///< a value it accepts (for the tests)
};

/// Every flag, in the order --help lists them (`-h` is the short form of --help).
std::span<const FlagInfo> Flags();

/// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string HelpText();

} // namespace app
