/*
 * Turns the command line into an Options value and prints the matching help, both from a single
 * table of flags. ParseOptions looks each argument up in the table and hands its value to the
 * entry's function, which checks it and stores it or answers with an error text. HelpText and
 * Flags read the same entries, so a flag added to the table is parsed and documented at once.
 * Nothing is acted on here: the game reads the finished Options later.
 */
#include "app/Options.h"

#include "app/PlayScript.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {

// The whole text must be a number: "12px" stops early and is refused, as are an empty text, a
// leading space or plus sign, and a value too large for long long. Read out only after true, since
// "12px" has already stored 12.
bool ToInt(const std::string& s, long long& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

/// What a flag does with its value (empty for a switch): an error message, or empty when taken.
using Apply = std::string (*)(Options&, const std::string& value);

// An empty info.value marks a switch; any other text is the placeholder shown in the help and
// makes the parser demand an argument. Such a flag needs its own missing text, or leaving out the
// value would fail with an empty message.
struct Flag {
    FlagInfo info;
    Apply apply;
    std::string_view missing = {}; ///< what a flag that takes a value is told without one
};

// The order here is the order of the help. The lambdas capture nothing, so they convert to plain
// function pointers, and each return must be a std::string: a bare literal beside std::string()
// would not compile.
const Flag kFlags[] = {
    {{"--windowed", "", "play in a window (the default on desktops)", ""},
     [](Options& o, const std::string&) {
         o.windowed = true;
         return std::string();
     }},
    {{"--fullscreen", "", "play full screen (F11 switches while playing)", ""},
     [](Options& o, const std::string&) {
         o.fullscreen = true;
         return std::string();
     }},
    {{"--size", "WxH", "window or headless screen size in pixels (default 1280x720)", "800x600"},
     [](Options& o, const std::string& v) {
         // Read as long long so that the limits are checked before narrowing to int. "800x600"
         // splits at the first x into 800 and 600; "800x" and "800x600x2" fail because the second
         // part is not a whole number. 64 and 8192 themselves are accepted.
         long long w = 0, h = 0;
         const auto x = v.find('x');
         if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 64 ||
             h < 64 || w > 8192 || h > 8192)
             return std::string("--size needs WIDTHxHEIGHT, e.g. 1280x720");
         o.width = static_cast<int>(w);
         o.height = static_cast<int>(h);
         return std::string();
     },
     "--size needs WIDTHxHEIGHT, e.g. 1280x720"},
    {{"--headless", "", "no window and no sound device: SDL's dummy drivers, software rendering", ""},
     [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
     }},
    {{"--play", "FILE", "run a play script (with --headless, or in a window to watch it play)", "a.play"},
     [](Options& o, const std::string& v) {
         // A script also changes timing: GameApp::Iterate then steps by 1/60 s even in a window.
         o.playScript = v;
         return std::string();
     },
     "--play needs a script file"},
    {{"--scene", "NAME", "start in that scene alone, without the start-up and its services (default: Intro)",
      "Map"},
     [](Options& o, const std::string& v) {
         // Takes precedence over "firstScene" in game.json, see GameApp::FirstScene.
         o.scene = v;
         return std::string();
     },
     "--scene needs a scene name"},
    {{"--data-dir", "DIR",
      "where the save lives (default: $XDG_DATA_HOME/tiara-atelier, usually ~/.local/share/tiara-atelier)",
      "save"},
     [](Options& o, const std::string& v) {
         o.dataDir = v;
         return std::string();
     },
     "--data-dir needs a folder"},
    {{"--content", "DIR", "the content folder (default: the one the game was built with)", "content"},
     [](Options& o, const std::string& v) {
         o.contentDir = v;
         return std::string();
     },
     "--content needs a folder"},
    {{"--seed", "N", "make random numbers repeatable (default: new ones every run)", "7"},
     [](Options& o, const std::string& v) {
         long long n = 0;
         // Negative numbers are refused before the cast, which would otherwise turn -1 into a huge
         // seed.
         if (!ToInt(v, n) || n < 0) return std::string("--seed needs a whole number");
         o.seed = static_cast<std::uint64_t>(n);
         return std::string();
     },
     "--seed needs a whole number"},
    {{"--ads", "demo|off|fail",
      "the advertising provider (default demo): the local demo network with its ads and rewarded "
      "videos; off never fills, so no ad shows and no locked item can be unlocked; fail reports "
      "every load as failed",
      "off"},
     [](Options& o, const std::string& v) {
         // The mode is kept as text and turned into the provider's own setting by GameApp::Init,
         // so a new mode has to be known in both places.
         if (v != "demo" && v != "off" && v != "fail") return std::string("--ads takes demo, off or fail");
         o.ads = v;
         return std::string();
     },
     "--ads takes demo, off or fail"},
    {{"--clock", "YYYY-MM-DDTHH:MM:SS",
      "the local date and time the game sees at start (default: the system's)", "2026-01-01T08:00:00"},
     [](Options& o, const std::string& v) {
         o.clock = PlayScript::ParseClock(v);
         // An unreadable time leaves o.clock empty, but the refusal ends the parse and the
         // half-filled Options is dropped. The message repeats what was typed.
         if (!o.clock) return "--clock needs YYYY-MM-DDTHH:MM:SS, found " + v;
         return std::string();
     },
     "--clock needs YYYY-MM-DDTHH:MM:SS"},
    {{"--fast", "",
      "headless: run frames as fast as possible, drawing only what a screenshot looks at (default: 60 a "
      "second, every frame drawn)",
      ""},
     [](Options& o, const std::string&) {
         o.fast = true;
         return std::string();
     }},
    {{"--draw-every-frame", "", "with --fast: draw every frame all the same (screenshots come out the same)",
      ""},
     [](Options& o, const std::string&) {
         // Matters only together with --headless and --fast, since Init asks for drawing on demand
         // just for that pair.
         o.drawEveryFrame = true;
         return std::string();
     }},
    {{"--frames", "N", "headless: quit after N frames (default: run until quit)", "120"},
     [](Options& o, const std::string& v) {
         long long n = 0;
         if (!ToInt(v, n) || n < 0) return std::string("--frames needs a whole number");
         // Clamped to the largest int instead of wrapping: 5000000000 becomes 2147483647. Negative
         // counts are refused above because Run takes a negative value to mean no limit.
         o.frames = static_cast<int>(std::min<long long>(n, 2147483647));
         return std::string();
     },
     "--frames needs a whole number"},
    {{"--screenshot", "FILE", "save a PNG of the screen once the first scene has settled, then quit",
      "shot.png"},
     [](Options& o, const std::string& v) {
         o.screenshot = v;
         return std::string();
     },
     "--screenshot needs a file"},
    {{"--screenshot-dir", "DIR", "where play-script screenshots go (default: the current folder)", "shots"},
     [](Options& o, const std::string& v) {
         o.screenshotDir = v;
         return std::string();
     },
     "--screenshot-dir needs a folder"},
    {{"--contact-sheet", "FILE", "draw every princess and catalogue item into one labelled PNG, then quit",
      "sheet.png"},
     [](Options& o, const std::string& v) {
         // Run then sets headless, fast, the scene and a 1920x1080 screen itself, overriding those
         // flags wherever they stand on the command line.
         o.contactSheet = v;
         return std::string();
     },
     "--contact-sheet needs a file"},
    {{"--check-scenes", "", "load every scene and prefab, report every fault, exit 1 if there is one", ""},
     [](Options& o, const std::string&) {
         // Run handles this before Init, so a check neither opens the save nor starts the game.
         o.checkScenes = true;
         return std::string();
     }},
    {{"--help", "", "this text (also -h)", ""},
     [](Options& o, const std::string&) {
         // Only noted here, and parsing goes on, so a bad flag after --help is still reported.
         o.help = true;
         return std::string();
     }},
};

std::vector<FlagInfo> MakeInfos() {
    std::vector<FlagInfo> infos;
    for (const Flag& f : kFlags)
        infos.push_back(f.info);
    return infos;
}

} // namespace

std::span<const FlagInfo> Flags() {
    // The span points into this vector, which is static so that it outlives the call. It is built
    // on first use and never changed, so spans already handed out stay valid.
    static const std::vector<FlagInfo> infos = MakeInfos();
    return infos;
}

std::string HelpText() {
    std::string text = "Tiara Atelier: a make-over game for children.\n\nusage: tiara-atelier [flags]\n\n";
    // Help texts start in this column. "  --size WxH" is 12 characters and gets 14 spaces; "
    // --clock YYYY-MM-DDTHH:MM:SS" is 29 and leaves no gap of two, so its help starts on the next
    // line.
    constexpr std::size_t kColumn = 26;
    for (const FlagInfo& f : Flags()) {
        std::string head = "  " + std::string(f.name);
        if (!f.value.empty()) head += " " + std::string(f.value);
        // The help wraps at about 100 columns, each line under the first indented to the column.
        std::string line = head.size() + 2 > kColumn ? head + "\n" + std::string(kColumn, ' ')
                                                     : head + std::string(kColumn - head.size(), ' ');
        // Counts the characters on the current output line only, not in line as a whole. Either
        // way of placing the head ends at the column, so it starts there.
        std::size_t width = kColumn;
        std::size_t start = 0;
        const std::string help(f.help);
        while (start < help.size()) {
            std::size_t end = help.find(' ', start);
            if (end == std::string::npos) end = help.size();
            const std::string word = help.substr(start, end - start);
            // width > kColumn means the line already has a word. At width 95 a four-letter word
            // still fits with its space (100), a five-letter one wraps. A word too long for an
            // empty line is written whole, which avoids wrapping forever.
            if (width > kColumn && width + 1 + word.size() > 100) {
                line += "\n" + std::string(kColumn, ' ');
                width = kColumn;
            } else if (width > kColumn) {
                line += ' ';
                ++width;
            }
            line += word;
            width += word.size();
            // Steps over the space; after the last word start lies past the end and the loop
            // stops.
            start = end + 1;
        }
        text += line + "\n";
    }
    return text;
}

// Expects the arguments without the program name, which would be refused as an unknown flag. The
// first problem ends the parse with nullopt and its message in error, which may be null. No
// arguments at all give the defaults, and a repeated flag's last value wins.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& message) -> std::optional<Options> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The alias is resolved before the lookup, while the message below uses args[i] to show
        // what was typed.
        const std::string& a = args[i] == "-h" ? std::string("--help") : args[i];
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags)
            if (f.info.name == a) flag = &f;
        if (!flag) return fail("unknown flag " + args[i] + " (see --help)");
        std::string value;
        if (!flag->info.value.empty()) {
            if (i + 1 >= args.size()) return fail(std::string(flag->missing));
            // Moves i on to the value, so the loop does not read it again as a flag.
            value = args[++i];
        }
        if (std::string refused = flag->apply(o, value); !refused.empty()) return fail(refused);
    }
    return o;
}

} // namespace app
