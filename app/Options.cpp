#include "app/Options.h"

#include "app/PlayScript.h"

#include <charconv>

namespace app {

std::string HelpText() {
    return R"(Tiara Atelier: a make-over game for children.

usage: tiara-atelier [flags]

  --windowed              play in a window (the default on desktops)
  --fullscreen            play full screen (F11 switches while playing)
  --size WxH              window or headless screen size in pixels (default 1280x720)
  --headless              no window and no sound device: SDL's dummy drivers, software rendering
  --play FILE             run a play script (with --headless, or in a window to watch it play)
  --scene NAME            start in that scene alone, as a scene author tries one scene
  --data-dir DIR          where the save lives (default: the per-user data folder)
  --content DIR           the content folder (default: the one the game was built with)
  --seed N                make random numbers repeatable
  --ads demo|off|fail     the advertising provider: the local demo, never filling, or failing
  --clock YYYY-MM-DDTHH:MM:SS
                          the local date and time the game sees at start
  --fast                  headless: run frames as fast as possible, drawing only what a
                          screenshot looks at
  --draw-every-frame      with --fast: draw every frame all the same (as slow as a window;
                          screenshots come out the same)
  --frames N              headless: quit after N frames
  --screenshot FILE       save a PNG of the screen once the first scene has settled, then quit
  --screenshot-dir DIR    where play-script screenshots go (default: the current folder)
  --contact-sheet FILE    draw every princess and catalogue item into one labelled PNG, then quit
  --check-scenes          load every scene, report every fault, exit 1 if there is one
  --help                  this text
)";
}

namespace {
bool ToInt(const std::string& s, long long& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& message) -> std::optional<Options> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--windowed")
            o.windowed = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--fast")
            o.fast = true;
        else if (a == "--draw-every-frame")
            o.drawEveryFrame = true;
        else if (a == "--check-scenes")
            o.checkScenes = true;
        else if (a == "--play") {
            if (!value(o.playScript)) return fail("--play needs a script file");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--content") {
            if (!value(o.contentDir)) return fail("--content needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return fail("--screenshot-dir needs a folder");
        } else if (a == "--contact-sheet") {
            if (!value(o.contactSheet)) return fail("--contact-sheet needs a file");
        } else if (a == "--ads") {
            if (!value(o.ads) || (o.ads != "demo" && o.ads != "off" && o.ads != "fail"))
                return fail("--ads takes demo, off or fail");
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ToInt(v, n) || n < 0) return fail("--seed needs a whole number");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ToInt(v, n) || n < 0) return fail("--frames needs a whole number");
            o.frames = static_cast<int>(n);
        } else if (a == "--clock") {
            if (!value(v)) return fail("--clock needs YYYY-MM-DDTHH:MM:SS");
            o.clock = PlayScript::ParseClock(v);
            if (!o.clock) return fail("--clock needs YYYY-MM-DDTHH:MM:SS, found " + v);
        } else if (a == "--size") {
            long long w = 0, h = 0;
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return fail("unknown flag " + a + " (see --help)");
        }
    }
    return o;
}

} // namespace app
