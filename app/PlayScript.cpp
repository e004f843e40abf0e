/*
 * Runs a text script of taps, drags, waits and checks against the game. Parse splits each line
 * into words and tests them against the command tables; Run looks the same words up again and
 * calls the handler of the entry found. Quoted words travel between the two with a leading \x01,
 * which Run strips unless the entry keeps quotes. Handlers drive the game through the ScriptHost
 * and share one Runner, which holds the pointer, the held state and the captured log lines. They
 * index words and dereference parsed numbers untested, so a line must pass its entry's check
 * before it runs. The first failing command ends the run.
 */
#include "app/PlayScript.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <span>
#include <sstream>
#include <string_view>

// Index: words and numbers; paths; the runner; the commands (checks, runs, then the tables);
// resolving paths, parsing and running.

namespace app {

using engine::Node;
using engine::Vec2;
using Words = std::vector<std::string>;

namespace {

constexpr float kCanvasWidth = engine::Camera::kReferenceWidth,
                kCanvasHeight = engine::Camera::kReferenceHeight;
// Durations in a script become frame counts at this fixed rate, so "wait 2" asks the host for 120
// frames.
constexpr int kFramesPerSecond = 60;
// Frames are counted in an int; a wait longer than that would wrap, not wait.
constexpr int kMostFrames = std::numeric_limits<int>::max();
// Integer division rounds down: 2147483647 / 60 gives 35791394 seconds, which is 2147483640 frames
// and still fits an int.
constexpr int kMostWholeSeconds = kMostFrames / kFramesPerSecond;
constexpr double kMostSeconds = kMostWholeSeconds;

// Rounds to the nearest frame: 0.3 s gives 18 frames, 0.01 s gives 1 and 0.005 s gives 0. A
// negative duration gives 0. The cast to int relies on the checks having held the seconds to
// kMostSeconds.
int FramesFor(double seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

// --- words and numbers ------------------------------------------------------------------------

std::vector<std::string> SplitWords(const std::string& line, std::string* error) {
    // An unclosed quote does not empty the result: the words are returned all the same, so the
    // caller has to look at `error`, which must not be null. The line `tap "A B"` gives the two
    // words tap and \x01A B.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size()) break;
        // A quote opens a quoted word only where a word begins. Inside a plain word it is an
        // ordinary character, so `ab"c d"` splits into `ab"c` and `d"`.
        if (line[i] == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                word += line[i++];
            }
            if (!closed) *error = "a quoted text is not closed";
            // With the mark, Number can refuse "5" in quotes while taking a bare 5, and an empty
            // quoted text is still a word instead of vanishing.
            words.push_back("\x01" + word); // marks a quoted word
        } else {
            std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

bool IsQuoted(const std::string& w) {
    return !w.empty() && w[0] == '\x01';
}
std::string Unquote(const std::string& w) {
    return IsQuoted(w) ? w.substr(1) : w;
}

// The whole word has to be a number. The end pointer must reach the terminator, so "5s" is
// refused, and the finite test refuses "inf", "nan" and an overflowing "1e999". The empty word is
// refused up front because strtod would stop at once on the terminator and look like a full match
// with value 0.
std::optional<double> Number(const std::string& w) {
    if (IsQuoted(w) || w.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Dereferences without a test, so it may be called only on a word that the entry's check has
// passed through IsNumber.
float Float(const std::string& w) {
    return static_cast<float>(*Number(w));
}

// The stream's default of six significant digits drops trailing zeros and float noise: a stored
// 0.1f prints as 0.1, where std::to_string would print 0.100000.
std::string FormatFloat(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Describe(const engine::Color& c) {
    std::ostringstream s;
    s.precision(3);
    s << c.r << " " << c.g << " " << c.b << " " << c.a;
    return s.str();
}

// --- paths ------------------------------------------------------------------------------------

std::vector<std::string_view> Segments(std::string_view path) {
    // The results are views into `path`, so the string behind it must outlive them. Empty segments
    // are dropped: "/A//B/" gives A and B, and an empty path gives no segments.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

/// N of a segment "#N"; nothing for a name.
std::optional<std::size_t> ChildPosition(std::string_view segment) {
    // "#3" gives 3. A lone "#" is too short, "#-1" fails because from_chars takes no sign for an
    // unsigned type, "#3x" fails because the parse must end at the last character, and a number
    // too big for size_t comes back as an error.
    if (segment.size() < 2 || segment[0] != '#') return std::nullopt;
    std::size_t n = 0;
    const auto r = std::from_chars(segment.data() + 1, segment.data() + segment.size(), n);
    if (r.ec != std::errc() || r.ptr != segment.data() + segment.size()) return std::nullopt;
    return n;
}

/// Why a path cannot be resolved whatever the scene holds; empty when it can be.
std::string PathFault(const std::string& path) {
    // This runs while the script is parsed, so "Content/#x" or "#0/Item" stops the script before
    // its first command. An empty path passes here and fails later in ResolveScriptPath, which has
    // no segment to match with a root.
    const auto segments = Segments(path);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i][0] != '#') continue;
        if (!ChildPosition(segments[i]))
            return "path segment \"" + std::string(segments[i]) + "\" is not a child position (#N, N from 0)";
        if (i == 0)
            return "a path begins with the name of a root node, found \"" + std::string(segments[i]) + "\"";
    }
    return "";
}

std::string NoSuchNode(const std::string& path) {
    return "expected node " + path + " to exist, found no such node";
}

/// Follows the segments after the root; null with the failure when a step leads nowhere.
Node* Walk(Node* n, const std::vector<std::string_view>& segments, const std::string& path,
           std::string& failure) {
    // Starts at 1 because the caller has already matched segment 0 with the root `n`.
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const std::string_view s = segments[i];
        if (s == ".") continue;
        if (s == "..") {
            // Going up from a root gives null, which the test after this chain turns into the
            // plain "no such node" failure.
            n = n->Parent();
        } else if (const auto position = ChildPosition(s)) {
            // The position is tested before Child is asked for it, which also allows a more exact
            // message: "Content/#5" over three children reports no child at position 5 under
            // Content (3 children).
            if (*position >= n->ChildCount()) {
                std::string holder(segments[0]);
                for (std::size_t j = 1; j < i; ++j)
                    holder += "/" + std::string(segments[j]);
                const std::size_t count = n->ChildCount();
                failure = "expected node " + path + " to exist, found no child at position " +
                          std::to_string(*position) + " under " + holder + " (" + std::to_string(count) +
                          (count == 1 ? " child)" : " children)");
                return nullptr;
            }
            n = n->Child(*position);
        } else {
            n = n->FindChild(s);
        }
        if (!n) {
            failure = NoSuchNode(path);
            return nullptr;
        }
    }
    return n;
}

// --- the runner -------------------------------------------------------------------------------

void DumpTree(const Node& n, int depth, std::ostream& out) {
    // Two spaces of indent per level. The colour, the fill and the off mark are printed only when
    // they depart from a white, unfilled, enabled image, so a bare line for an image means just
    // that.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << n.Name();
    if (!n.ActiveSelf()) out << " [inactive]";
    if (auto* img = n.GetComponent<engine::Image>()) {
        out << " sprite=" << (img->sprite.Empty() ? "none" : img->sprite.path);
        if (!(img->color == engine::Color::White())) out << " color=(" << Describe(img->color) << ")";
        if (img->filled) out << " fill=" << img->fillAmount;
        if (!img->Enabled()) out << " [image off]";
    }
    if (auto* t = n.GetComponent<engine::Text>()) out << " text=\"" << t->text << "\"";
    out << "\n";
    for (const auto& c : n.Children())
        DumpTree(*c, depth + 1, out);
}

const Node& RootOf(const Node& n) {
    return n.Parent() ? RootOf(*n.Parent()) : n;
}

/// Whether `a` is drawn after `b`, so lies over it: roots in the canvases' order, then hierarchy
/// order within a root.
bool DrawnAfter(const Node& a, const Node& b) {
    const Node& rootA = RootOf(a);
    const Node& rootB = RootOf(b);
    if (&rootA != &rootB) {
        std::vector<Node*> roots;
        engine::Canvas::RootsInDrawOrder(roots);
        // A root that is not in the list gets the list's length as its position, so it counts as
        // drawn after the listed ones.
        const auto at = [&](const Node& r) {
            return std::find(roots.begin(), roots.end(), &r) - roots.begin();
        };
        return at(rootA) > at(rootB);
    }
    // The first of the two met in a depth-first walk is drawn first.
    const Node* first = nullptr;
    // The walk visits a node before its children, so a parent is met before its descendants and a
    // child counts as drawn over its parent. Once one of the two is found, the remaining calls
    // return at once.
    const std::function<void(const Node&)> visit = [&](const Node& n) {
        if (first) return;
        if (&n == &a || &n == &b) {
            first = &n;
            return;
        }
        for (const auto& c : n.Children())
            visit(*c);
    };
    visit(rootA);
    return first == &b;
}

// Edges in canvas units, with `top` the smallest y and `bottom` the largest.
struct CanvasBox {
    float left, top, right, bottom;
};

/// The canvas box around a node's rectangle (a point when it has none).
CanvasBox CanvasBoxOf(const Node& node) {
    // The box starts as the centre point and is widened by each corner. Taking the least and
    // greatest of all four corners gives the enclosing box even when the node is rotated.
    const Vec2 centre = CanvasPointOf(node);
    CanvasBox box{centre.x, centre.y, centre.x, centre.y};
    if (!node.HasRect()) return box;
    const engine::Camera& cam = engine::Camera::Main();
    Vec2 corners[4];
    node.WorldCorners(corners);
    for (const Vec2& w : corners) {
        const Vec2 c = cam.ScreenToCanvas(cam.WorldToScreen(w));
        box = {std::min(box.left, c.x), std::min(box.top, c.y), std::max(box.right, c.x),
               std::max(box.bottom, c.y)};
    }
    return box;
}

// The left and top edges belong to the canvas and the right and bottom ones do not, so x = 0 is on
// it and x = kCanvasWidth is off.
bool OnCanvas(Vec2 p) {
    return p.x >= 0 && p.x < kCanvasWidth && p.y >= 0 && p.y < kCanvasHeight;
}

/// Where a tap on the node lands: its centre, or the centre of the part on the screen when its
/// centre is off it; nothing when none of it is on the screen.
std::optional<Vec2> TapPointOf(const Node& node) {
    const Vec2 centre = CanvasPointOf(node);
    if (OnCanvas(centre)) return centre;
    // Clips the box to the canvas and aims at the middle of what is left. A box from x -100 to 60
    // has its centre off the screen at -20; it is clipped to 0..60 and tapped at x 30. A box that
    // only touches an edge has no width left and gives nothing, and so does a node without a
    // rectangle whose centre is off the screen.
    const CanvasBox b = CanvasBoxOf(node);
    const float left = std::max(b.left, 0.0f), right = std::min(b.right, kCanvasWidth);
    const float top = std::max(b.top, 0.0f), bottom = std::min(b.bottom, kCanvasHeight);
    if (left >= right || top >= bottom) return std::nullopt;
    return Vec2{(left + right) / 2, (top + bottom) / 2};
}

// The state that the commands of one run share. The log sink holds `this`, so the object must stay
// where it was built. Copying is deleted, which rules out moving as well; a copy would also remove
// the same sink a second time.
class Runner {
public:
    Runner(ScriptHost& host, std::string shotDir) : host(host), shotDir(std::move(shotDir)) {
        sink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    ~Runner() { engine::Log::RemoveSink(sink); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    bool Require(const std::string& path, Node*& out, std::string& failure) {
        out = ResolveScriptPath(path, &failure);
        return out != nullptr;
    }
    /// The point a press on the node starts from, when the press would reach it.
    bool Reach(const std::string& path, Vec2& point, std::string& failure);
    /// Presses where a node's tap lands; `tap` releases there too.
    bool PressOn(const std::string& path, bool release, std::string& failure);
    // The frame run after the event lets the game act on the press before the next pointer event
    // or command. `pointer` is stored so that a later Up releases at the same place.
    void Down(Vec2 p) {
        pointer = p;
        host.PointerDown(p);
        host.RunFrames(1);
        pressed = true;
    }
    // Releases at `pointer`, which Glide keeps up to date, so a drag lets go where its last step
    // ended and not where it began.
    void Up() {
        host.PointerUp(pointer);
        host.RunFrames(1);
        pressed = false;
    }
    void Glide(Vec2 from, Vec2 to, int frames);

    ScriptHost& host;
    std::string shotDir;
    engine::Log::SinkId sink;
    std::vector<std::string> logLines;
    // Index of the first captured line that no `expect log` has looked at yet.
    std::size_t logMark = 0;
    // Set by Down and cleared by Up and by a restart. Only the `release` command reads it, to
    // refuse a release with nothing held.
    bool pressed = false;
    bool stopped = false; ///< the script asked the game to quit
    Vec2 pointer{kCanvasWidth / 2, kCanvasHeight / 2};
};

// Tap, press, drag and rub all start here, so each fails with a reason instead of pressing on
// something else. The tests run from the general to the particular: the node exists, is active,
// has a part on the screen, and is what the host reports at the chosen point. `point` is set once
// the third has passed, even if the fourth then fails.
bool Runner::Reach(const std::string& path, Vec2& point, std::string& failure) {
    Node* node = nullptr;
    if (!Require(path, node, failure)) return false;
    if (!node->ActiveInHierarchy()) {
        failure = "expected " + path + " to be active, found it inactive";
        return false;
    }
    const std::optional<Vec2> onScreen = TapPointOf(*node);
    if (!onScreen) {
        const CanvasBox b = CanvasBoxOf(*node);
        std::ostringstream s;
        s << "expected " << path << " on the screen, found it fully outside it (x " << b.left << ".."
          << b.right << ", y " << b.top << ".." << b.bottom << " of " << kCanvasWidth << " x "
          << kCanvasHeight << ")";
        failure = s.str();
        return false;
    }
    point = *onScreen;
    Node* hit = host.HitAt(point);
    // A hit on a descendant counts as reaching the node, as when a press on a button lands on a
    // label inside it.
    if (hit == node || (hit && hit->IsChildOf(node))) return true;
    // The draw order decides which explanation fits. A hit node drawn after the target lies over
    // it; one drawn earlier means the press went through the target to something below.
    failure = "expected the tap on " + path + " to reach it, found it lands on ";
    if (!hit)
        failure += "nothing: nothing at its centre takes taps";
    else if (DrawnAfter(*hit, *node))
        failure += ScriptPathOf(*hit) + ", which covers it";
    else
        failure += ScriptPathOf(*hit) + " beneath it: " + path + " takes no taps at its centre";
    return false;
}

// When Reach refuses, no pointer event is sent and the pointer state stays as it was. With
// `release` false the pointer is left held, for a later `release` command.
bool Runner::PressOn(const std::string& path, bool release, std::string& failure) {
    Vec2 p;
    if (!Reach(path, p, failure)) return false;
    Down(p);
    if (release) Up();
    return true;
}

// Moves the pointer in equal steps, one frame each: from x 0 to 100 in 4 frames it visits 25, 50,
// 75 and 100. Counting from 1 skips the start, where the pointer already is, and makes the last
// step land on `to`. The points have to be passed by value, since RunRub passes `pointer` itself
// as `from` and the loop overwrites it.
void Runner::Glide(Vec2 from, Vec2 to, int frames) {
    // At least one step, so that a duration that rounds to no frames still arrives at `to`.
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        pointer = engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        host.PointerMove(pointer);
        host.RunFrames(1);
    }
}

// --- the commands: checks ---------------------------------------------------------------------

/// A line's words as a check reads them. A check that refuses the line may say why; otherwise the
/// line is told its entry's usage.
struct Shape {
    // Refers to the caller's words, so they must stay in place while the Shape is being asked
    // about them. Parse moves them away only after it is done with the Shape.
    const Words& a;
    std::string fault;
    // The exit status that goes with `fault`. A line that breaks a numeric limit changes it in
    // Within; other faults keep this value.
    int status = kScriptFailed;

    std::size_t Count() const { return a.size(); }
    bool Is(std::size_t i, std::string_view word) const { return i < a.size() && a[i] == word; }
    bool IsNumber(std::size_t i) const { return i < a.size() && Number(a[i]).has_value(); }
    bool IsQuotedText(std::size_t i) const { return i < a.size() && IsQuoted(a[i]); }
    // Fills `fault` with the exact reason, which Check then prefers over the usage text. A good
    // path clears `fault` again, so several path tests must be joined with &&, where the first bad
    // one ends the test and its reason survives.
    bool IsPath(std::size_t i) {
        if (i >= a.size()) return false;
        fault = PathFault(Unquote(a[i]));
        return fault.empty();
    }
    /// A duration from 0 (or above 0) up to what a frame count holds.
    bool IsSeconds(std::size_t i, bool zeroAllowed) {
        if (!IsNumber(i)) return false;
        const double s = *Number(a[i]);
        if (s < 0 || (s == 0 && !zeroAllowed)) return false;
        return Within(i, kMostSeconds, "seconds (" + std::to_string(kMostFrames) + " frames)");
    }
    // A fraction passes here and is cut off by the cast in the command, so "frames 2.7" runs 2
    // frames.
    bool IsFrameCount(std::size_t i) {
        if (!IsNumber(i) || *Number(a[i]) < 0) return false;
        return Within(i, kMostFrames, "frames");
    }
    // Unlike IsFrameCount this refuses fractions: the count is compared exactly, and 2.5 children
    // could never be found.
    bool IsWholeCount(std::size_t i) const {
        if (!IsNumber(i)) return false;
        const double n = *Number(a[i]);
        return n >= 0 && n <= kMostFrames && n == std::floor(n);
    }
    /// Nothing more, or "seconds S" with S above 0.
    bool OptionalSeconds(std::size_t from) {
        // `from` is the number of words before the optional part. "drag A to B" has 4 words and
        // ends there; "drag A to B seconds 2" has 4 + 2, with the word "seconds" at index 4 and
        // its number at 5.
        return Count() == from || (Count() == from + 2 && Is(from, "seconds") && IsSeconds(from + 1, false));
    }

private:
    // Call only with a word known to be a number. "wait 40000000" gives "too large: at most
    // 35791394 seconds (2147483647 frames), found 40000000". The limit is what keeps the later
    // casts to int in range.
    bool Within(std::size_t i, double most, const std::string& unit) {
        if (*Number(a[i]) <= most) return true;
        fault = "too large: at most " + std::to_string(static_cast<long long>(most)) + " " + unit +
                ", found " + a[i];
        status = kScriptUnusable;
        return false;
    }
};

// --- the commands: runs -----------------------------------------------------------------------

bool RunDrag(Runner& r, const Words& a, std::string& failure) {
    Vec2 from;
    if (!r.Reach(a[1], from, failure)) return false;
    Vec2 to;
    // Index of the word "seconds", with its number one further on. The "to" form uses words 0 to 3
    // and so has it at 4; the "by" form has one word more, so 5.
    std::size_t secondsAt = 4;
    if (a[2] == "by") {
        to = from + Vec2{Float(a[3]), Float(a[4])};
        secondsAt = 5;
    } else {
        Node* target = nullptr;
        // The target is looked up before the press, so a missing one fails without leaving the
        // pointer held. It only has to exist: unlike the start it need not be active or take taps.
        // Its centre is read once, so the drag does not follow a target that moves meanwhile.
        if (!r.Require(a[3], target, failure)) return false;
        to = CanvasPointOf(*target);
    }
    // Without a duration the drag takes half a second, which is 30 frames.
    const double seconds = a.size() > secondsAt ? *Number(a[secondsAt + 1]) : 0.5;
    r.Down(from);
    r.Glide(from, to, FramesFor(seconds));
    r.Up();
    return true;
}

bool RunRub(Runner& r, const Words& a, std::string& failure) {
    Vec2 from;
    if (!r.Reach(a[1], from, failure)) return false;
    Node* target = nullptr;
    if (!r.Require(a[3], target, failure)) return false;
    const Vec2 to = CanvasPointOf(*target);
    const int frames = FramesFor(a.size() > 4 ? *Number(a[5]) : 1.5);
    r.Down(from);
    // Onto the target, then to and fro across it until the time is up.
    const int approach = std::max(1, std::min(FramesFor(0.3), frames / 3));
    r.Glide(from, to, approach);
    // Goes to -1 when the duration rounds to no frames, since the approach takes one anyway; the
    // loop is then skipped.
    int left = frames - approach;
    const float reach = 60;
    int stroke = 0;
    while (left > 0) {
        const int step = std::min(left, 8);
        // The offsets from the target's centre repeat every four strokes: (60, 12), (-60, 12),
        // (60, -12), (-60, -12). Each stroke therefore crosses the centre sideways, at a height
        // that changes every second stroke.
        const Vec2 next = to + Vec2{(stroke % 2 == 0 ? reach : -reach), (stroke % 4 < 2 ? 12.0f : -12.0f)};
        r.Glide(r.pointer, next, step);
        left -= step;
        ++stroke;
    }
    r.Up();
    return true;
}

bool RunScreenshot(Runner& r, const Words& a, std::string& failure) {
    std::filesystem::path p(a[1]);
    // A relative name goes under the screenshot folder when one is set. An absolute path is used
    // as it stands.
    if (p.is_relative() && !r.shotDir.empty()) p = std::filesystem::path(r.shotDir) / p;
    // With an error code a folder that cannot be made does not throw. The code is not looked at,
    // and the command's outcome rests on what Screenshot returns.
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!r.host.Screenshot(p.string())) {
        failure = "expected a screenshot in " + p.string() + ", found it could not be written";
        return false;
    }
    std::cout << "screenshot: " << p.string() << "\n";
    return true;
}

bool DumpPrefs(Runner&, const Words&, std::string&) {
    // Having no store is reported as a line of output, not as a failure, so a dump never stops the
    // script. The test comes first because the loop below goes through Prefs().
    if (!engine::HasPrefs()) {
        std::cout << "(no store)\n";
        return true;
    }
    for (const auto& e : engine::Prefs().All()) {
        std::cout << e.key << " ";
        switch (e.type) {
        case engine::PreferenceStore::Type::Int:
            std::cout << "int " << e.intValue;
            break;
        case engine::PreferenceStore::Type::Float:
            std::cout << "float " << e.floatValue;
            break;
        case engine::PreferenceStore::Type::String:
            std::cout << "string \"" << e.stringValue << "\"";
            break;
        }
        std::cout << "\n";
    }
    return true;
}

bool DumpNodes(Runner& r, const Words& a, std::string& failure) {
    if (a.size() == 3) {
        Node* n = nullptr;
        if (!r.Require(a[2], n, failure)) return false;
        DumpTree(*n, 0, std::cout);
        return true;
    }
    // Only nodes without a parent start a dump. DumpTree prints the descendants itself, so without
    // this test they would appear again as trees of their own.
    engine::Engine::Get().ForEachNode([](Node& n) {
        if (!n.Parent()) DumpTree(n, 0, std::cout);
    });
    return true;
}

const char* SoundMissing(SoundState::Source s) {
    switch (s) {
    case SoundState::Source::Found:
        break;
    case SoundState::Source::NoPlayer:
        return "no sound player";
    case SoundState::Source::UnknownName:
        return "no sound by that name (dump sounds lists them)";
    case SoundState::Source::NoSource:
        return "no source for it";
    }
    return "";
}

bool DumpSounds(Runner& r, const Words&, std::string&) {
    for (const std::string& name : r.host.SoundNames()) {
        const SoundState s = r.host.Sound(name);
        // The missing player concerns every name alike, so one line replaces the whole list.
        if (s.source == SoundState::Source::NoPlayer) {
            std::cout << "(no sound player)\n";
            return true;
        }
        std::cout << name << " ";
        if (s.source != SoundState::Source::Found)
            std::cout << "(" << SoundMissing(s.source) << ")";
        else
            std::cout << (s.playing ? "playing" : "stopped") << (s.muted ? " muted" : "");
        std::cout << "\n";
    }
    return true;
}

bool ExpectScene(Runner&, const Words& a, std::string& failure) {
    const std::string found =
        engine::SceneManager::Exists() ? engine::SceneManager::Get().ActiveSceneName() : "";
    if (found == a[2]) return true;
    failure = "expected scene " + a[2] + ", found " + (found.empty() ? "none" : found);
    return false;
}

bool ExpectActive(Runner& r, const Words& a, std::string& failure) {
    Node* n = nullptr;
    if (!r.Require(a[2], n, failure)) return false;
    // The one handler serves both `expect active` and `expect inactive`: a[1] is the verb itself
    // and says which state is wanted. A node under an inactive parent counts as inactive.
    const bool active = n->ActiveInHierarchy();
    if (active == (a[1] == "active")) return true;
    failure = "expected " + a[2] + " " + a[1] + ", found it " + (active ? "active" : "inactive");
    return false;
}

bool ExpectMissing(Runner&, const Words& a, std::string& failure) {
    // A position past the last child leads to no node too: that is what is expected here.
    if (!ResolveScriptPath(a[2])) return true;
    failure = "expected " + a[2] + " missing, found it present";
    return false;
}

bool ExpectPref(Runner&, const Words& a, std::string& failure) {
    const std::string& key = a[2];
    auto& prefs = engine::Prefs();
    const auto type = prefs.TypeOf(key);
    // The "missing" form has only four words, so a[4] may be read only after this branch has
    // returned.
    if (a[3] == "missing") {
        if (!type) return true;
        failure = "expected pref " + key + " missing, found it set";
        return false;
    }
    // The entry keeps quotes, so the handler strips them itself. A quoted and a bare value
    // therefore compare alike.
    const std::string want = Unquote(a[4]);
    if (!type) {
        failure = "expected pref " + key + " = " + want + ", found it missing";
        return false;
    }
    std::string found;
    bool same = false;
    // The stored type decides how the wanted word is compared, not the way it is written. For an
    // int, both 3 and 3.0 match a stored 3, while 3.5 or a word that is no number does not.
    switch (*type) {
    case engine::PreferenceStore::Type::Int:
        found = std::to_string(prefs.GetInt(key));
        same = Number(want) && *Number(want) == prefs.GetInt(key);
        break;
    case engine::PreferenceStore::Type::Float:
        found = FormatFloat(prefs.GetFloat(key));
        // A float is compared with a tolerance because a value such as 0.1 is not stored exactly
        // and would differ from the double parsed from the script.
        same = Number(want) && std::fabs(*Number(want) - prefs.GetFloat(key)) < 1e-4;
        break;
    case engine::PreferenceStore::Type::String:
        found = "\"" + prefs.GetString(key) + "\"";
        same = prefs.GetString(key) == want;
        break;
    }
    if (same) return true;
    failure = "expected pref " + key + " = " + want + ", found " + found;
    return false;
}

bool ExpectText(Runner& r, const Words& a, std::string& failure) {
    Node* n = nullptr;
    // The path may be quoted as well, for names with spaces, and this entry receives its words
    // with the marks still on.
    if (!r.Require(Unquote(a[2]), n, failure)) return false;
    auto* t = n->GetComponent<engine::Text>();
    const std::string want = Unquote(a[4]);
    if (t && t->text == want) return true;
    failure = "expected text \"" + want + "\" on " + Unquote(a[2]) + ", found " +
              (t ? "\"" + t->text + "\"" : "no text");
    return false;
}

bool ExpectSprite(Runner& r, const Words& a, std::string& failure) {
    Node* n = nullptr;
    if (!r.Require(a[2], n, failure)) return false;
    auto* img = n->GetComponent<engine::Image>();
    const std::string& want = a[4];
    // "none" matches an image with an empty sprite. A node without any image fails even then, with
    // "no image" as what was found.
    if (img && (img->sprite.path == want || (want == "none" && img->sprite.Empty()))) return true;
    const std::string found = img ? (img->sprite.Empty() ? "none" : img->sprite.path) : "no image";
    failure = "expected sprite " + want + " on " + a[2] + ", found " + found;
    return false;
}

bool ExpectColor(Runner& r, const Words& a, std::string& failure) {
    Node* n = nullptr;
    if (!r.Require(a[2], n, failure)) return false;
    engine::Color found;
    // The image is asked first, so on a node that has both an image and a text it is the image's
    // colour that counts.
    if (auto* img = n->GetComponent<engine::Image>()) {
        found = img->color;
    } else if (auto* t = n->GetComponent<engine::Text>()) {
        found = t->color;
    } else {
        failure = "expected a colour on " + a[2] + ", found no image or text";
        return false;
    }
    const float want[4] = {Float(a[4]), Float(a[5]), Float(a[6]), Float(a[7])};
    const float got[4] = {found.r, found.g, found.b, found.a};
    // Each channel may be off by 0.01, so a colour stored as 128/255, about 0.502, matches 0.5 in
    // the script.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(want[i] - got[i]) > 0.01f) {
            failure = "expected color " + a[4] + " " + a[5] + " " + a[6] + " " + a[7] + " on " + a[2] +
                      ", found " + Describe(found);
            return false;
        }
    return true;
}

bool ExpectChildren(Runner& r, const Words& a, std::string& failure) {
    Node* n = nullptr;
    if (!r.Require(a[2], n, failure)) return false;
    // Counts direct children only. The check has proved the number whole and not negative, so the
    // cast changes nothing.
    if (n->ChildCount() == static_cast<std::size_t>(*Number(a[4]))) return true;
    failure = "expected " + a[4] + " children under " + a[2] + ", found " + std::to_string(n->ChildCount());
    return false;
}

bool ExpectLog(Runner& r, const Words& a, std::string& failure) {
    const std::string want = Unquote(a[2]);
    bool found = false;
    for (std::size_t i = r.logMark; i < r.logLines.size(); ++i)
        if (r.logLines[i].find(want) != std::string::npos) found = true;
    // The mark moves whether or not the text was found, so each captured line is searched by one
    // `expect log` only. After five lines the first check reads 0 to 4 and sets the mark to 5; a
    // second check right after it has nothing to search and fails.
    r.logMark = r.logLines.size();
    if (found) return true;
    failure = "expected a log line containing \"" + want + "\", found none since the last expect log";
    return false;
}

bool ExpectSound(Runner& r, const Words& a, std::string& failure) {
    const std::string& name = a[2];
    const std::string& want = a[3];
    const SoundState s = r.host.Sound(name);
    // Stays empty when the sound is as wanted, and that is the test for success below. Playing and
    // muted are separate: a muted sound that is playing satisfies both `playing` and `muted`.
    std::string found;
    if (s.source != SoundState::Source::Found)
        found = SoundMissing(s.source);
    else if (want == "muted" && !s.muted)
        found = std::string("it not muted (") + (s.playing ? "playing" : "stopped") + ")";
    else if (want == "unmuted" && s.muted)
        found = std::string("it muted (") + (s.playing ? "playing" : "stopped") + ")";
    else if ((want == "playing" || want == "stopped") && s.playing != (want == "playing"))
        found = std::string("it ") + (s.playing ? "playing" : "stopped") + (s.muted ? " (muted)" : "");
    if (found.empty()) return true;
    failure = "expected sound " + name + " " + want + ", found " + found;
    return false;
}

// --- the commands: the tables -----------------------------------------------------------------

struct Table;

/// One command. Adding a command is adding one of these to a table below.
struct Entry {
    std::string_view verb;
    std::string_view usage;          ///< what a malformed line is told after "usage: "
    bool (*check)(Shape&) = nullptr; ///< whether the words make a well-formed line
    bool (*run)(Runner&, const Words&, std::string& failure) = nullptr; ///< false: `failure` says why
    bool keepsQuotes = false;     ///< its run tells quoted words apart ("\x01" first)
    const Table* table = nullptr; ///< the second word picks an entry of this table
};

struct Table {
    std::span<const Entry> entries;
    std::string_view kind; ///< "unknown KIND" for a word not in it; empty: the owner's usage

    // The comparison is exact and sees the quote mark, so a verb written in quotes is not found.
    const Entry* Find(const std::string& verb) const {
        for (const Entry& e : entries)
            if (e.verb == verb) return &e;
        return nullptr;
    }
};

// The count includes the command word itself, so 1 means that nothing follows it.
bool NoArguments(Shape& s) {
    return s.Count() == 1;
}
bool OnePath(Shape& s) {
    return s.Count() == 2 && s.IsPath(1);
}
// For commands of two verbs, such as "expect active PATH", where the path is the third word.
bool PathAfterVerbs(Shape& s) {
    return s.Count() == 3 && s.IsPath(2);
}

const Entry kDumpEntries[] = {
    {"prefs", "dump prefs", [](Shape& s) { return s.Count() == 2; }, DumpPrefs},
    {"tree", "dump tree [PATH]", [](Shape& s) { return s.Count() == 2 || PathAfterVerbs(s); }, DumpNodes},
    {"sounds", "dump sounds", [](Shape& s) { return s.Count() == 2; }, DumpSounds},
};
// The empty kind makes a wrong second word answer with the usage of `dump`, which names all the
// choices. The expectations give a kind instead, so "expect foo" answers: unknown expectation
// "foo".
const Table kDumps{kDumpEntries, ""};

// Each check tests the word count and the fixed words before the path, so a line of the wrong form
// gets the usage, and a complaint about the path comes only when the rest fits. The entries that
// end in `true` get their words with quote marks and have to unquote them in their handlers.
const Entry kExpectEntries[] = {
    {"scene", "expect scene NAME", [](Shape& s) { return s.Count() == 3; }, ExpectScene},
    {"active", "expect active PATH", PathAfterVerbs, ExpectActive},
    {"inactive", "expect inactive PATH", PathAfterVerbs, ExpectActive},
    {"missing", "expect missing PATH", PathAfterVerbs, ExpectMissing},
    {"pref", "expect pref KEY = VALUE or expect pref KEY missing",
     [](Shape& s) { return (s.Count() == 4 && s.Is(3, "missing")) || (s.Count() == 5 && s.Is(3, "=")); },
     ExpectPref, true},
    {"text", "expect text PATH = \"TEXT\"",
     [](Shape& s) { return s.Count() == 5 && s.Is(3, "=") && s.IsQuotedText(4) && s.IsPath(2); }, ExpectText,
     true},
    {"sprite", "expect sprite PATH = ASSET",
     [](Shape& s) { return s.Count() == 5 && s.Is(3, "=") && s.IsPath(2); }, ExpectSprite},
    {"color", "expect color PATH = R G B A",
     [](Shape& s) {
         return s.Count() == 8 && s.Is(3, "=") && s.IsNumber(4) && s.IsNumber(5) && s.IsNumber(6) &&
                s.IsNumber(7) && s.IsPath(2);
     },
     ExpectColor},
    {"children", "expect children PATH = N",
     [](Shape& s) { return s.Count() == 5 && s.Is(3, "=") && s.IsWholeCount(4) && s.IsPath(2); },
     ExpectChildren},
    {"log", "expect log \"TEXT\"", [](Shape& s) { return s.Count() == 3 && s.IsQuotedText(2); }, ExpectLog,
     true},
    {"sound", "expect sound NAME playing|stopped|muted|unmuted",
     [](Shape& s) {
         return s.Count() == 4 &&
                (s.Is(3, "playing") || s.Is(3, "stopped") || s.Is(3, "muted") || s.Is(3, "unmuted"));
     },
     ExpectSound},
};
const Table kExpectations{kExpectEntries, "expectation"};

const Entry kCommandEntries[] = {
    {"wait", "wait SECONDS", [](Shape& s) { return s.Count() == 2 && s.IsSeconds(1, true); },
     [](Runner& r, const Words& a, std::string&) {
         r.host.RunFrames(FramesFor(*Number(a[1])));
         return true;
     }},
    {"frames", "frames N", [](Shape& s) { return s.Count() == 2 && s.IsFrameCount(1); },
     [](Runner& r, const Words& a, std::string&) {
         r.host.RunFrames(static_cast<int>(*Number(a[1])));
         return true;
     }},
    {"tap", "tap PATH", OnePath,
     [](Runner& r, const Words& a, std::string& f) { return r.PressOn(a[1], true, f); }},
    {"press", "press PATH", OnePath,
     [](Runner& r, const Words& a, std::string& f) { return r.PressOn(a[1], false, f); }},
    {"release", "release (no arguments)", NoArguments,
     [](Runner& r, const Words&, std::string& f) {
         // Up clears the held state, so a `release` is refused after a `tap` or a `drag` too, even
         // if a `press` came before it.
         if (!r.pressed) {
             f = "expected a held pointer, found none";
             return false;
         }
         r.Up();
         return true;
     }},
    {"drag", "drag PATH to PATH [seconds S] or drag PATH by DX DY [seconds S]",
     [](Shape& s) {
         // The third word picks the form. Once it is "to" the line is judged as that form alone,
         // so a bad path there is reported as such instead of falling through to the "by" form.
         if (s.Count() >= 4 && s.Is(2, "to")) return s.IsPath(1) && s.IsPath(3) && s.OptionalSeconds(4);
         return s.Count() >= 5 && s.Is(2, "by") && s.IsNumber(3) && s.IsNumber(4) && s.IsPath(1) &&
                s.OptionalSeconds(5);
     },
     RunDrag},
    {"rub", "rub PATH on PATH [seconds S]",
     [](Shape& s) {
         return s.Count() >= 4 && s.Is(2, "on") && s.IsPath(1) && s.IsPath(3) && s.OptionalSeconds(4);
     },
     RunRub},
    {"tap-at", "tap-at X Y", [](Shape& s) { return s.Count() == 3 && s.IsNumber(1) && s.IsNumber(2); },
     [](Runner& r, const Words& a, std::string&) {
         // Goes straight to a canvas point without Reach, so it succeeds even where nothing takes
         // taps.
         r.Down(Vec2{Float(a[1]), Float(a[2])});
         r.Up();
         return true;
     }},
    {"key", "key back", [](Shape& s) { return s.Count() == 2 && s.Is(1, "back"); },
     [](Runner& r, const Words&, std::string&) {
         r.host.KeyBack();
         r.host.RunFrames(1);
         return true;
     }},
    {"pause", "pause (no arguments)", NoArguments,
     [](Runner& r, const Words&, std::string&) {
         // Runs no frame of its own, unlike `resume` and `key back`.
         r.host.Pause();
         return true;
     }},
    {"resume", "resume (no arguments)", NoArguments,
     [](Runner& r, const Words&, std::string&) {
         r.host.Resume();
         r.host.RunFrames(1);
         return true;
     }},
    {"quit", "quit (no arguments)", NoArguments,
     [](Runner& r, const Words&, std::string&) {
         r.host.Quit();
         // Run reads this after the command and leaves the remaining lines alone.
         r.stopped = true;
         return true;
     }},
    {"restart", "restart (no arguments)", NoArguments,
     [](Runner& r, const Words&, std::string&) {
         r.host.Restart();
         // Forgets a press from before the restart, so a `release` needs a new press first.
         r.pressed = false;
         return true;
     }},
    {"clock", "clock YYYY-MM-DDTHH:MM:SS",
     [](Shape& s) { return s.Count() == 2 && PlayScript::ParseClock(s.a[1]).has_value(); },
     [](Runner& r, const Words& a, std::string&) {
         // The check parsed the same text successfully, so the result can be dereferenced.
         r.host.SetClock(*PlayScript::ParseClock(a[1]));
         return true;
     }},
    {"load", "load NAME", [](Shape& s) { return s.Count() == 2; },
     [](Runner& r, const Words& a, std::string& f) {
         if (auto error = r.host.LoadScene(a[1])) {
             f = "expected scene " + a[1] + " to load, found: " + *error;
             return false;
         }
         r.host.RunFrames(1);
         return true;
     }},
    {"screenshot", "screenshot FILE", [](Shape& s) { return s.Count() == 2; }, RunScreenshot},
    {"dump", "dump prefs or dump tree [PATH] or dump sounds", nullptr, nullptr, false, &kDumps},
    {"expect", "expect WHAT ...", nullptr, nullptr, false, &kExpectations},
};
const Table kCommands{kCommandEntries, "command"};

/// The entry a line names, following sub-tables; null with the complaint when there is none.
const Entry* Lookup(const Words& a, std::string& complaint) {
    // Follows one word per table. For "expect active A" the word "expect" is found here and has a
    // table of its own, so the second round looks "active" up there and returns that entry.
    // `words` must not be empty, since `owner` is still null in the first round.
    const Table* table = &kCommands;
    const Entry* owner = nullptr;
    for (std::size_t i = 0;; ++i) {
        if (i >= a.size()) {
            complaint = "usage: " + std::string(owner->usage);
            return nullptr;
        }
        const Entry* e = table->Find(a[i]);
        if (!e) {
            // The top table has a kind, so `owner` is read only in a sub-table, where it has been
            // set.
            complaint = table->kind.empty() ? "usage: " + std::string(owner->usage)
                                            : "unknown " + std::string(table->kind) + " \"" + a[i] + "\"";
            return nullptr;
        }
        assert((e->table || (e->check && e->run)) &&
               "a play-script entry needs a check and a run, or a table of its own for its second word");
        if (!e->table) return e;
        owner = e;
        table = e->table;
    }
}

/// Why a line cannot run; an empty text when it is well formed.
Shape Check(const Words& words) {
    Shape shape{words};
    const Entry* e = Lookup(words, shape.fault);
    // `fault` is already filled when Lookup found no entry or when the check gave its own reason.
    // The usage text is the answer for the remaining refusals.
    if (e && !e->check(shape) && shape.fault.empty()) shape.fault = "usage: " + std::string(e->usage);
    return shape;
}

/// Where a comment starts: a '#' outside quotes that begins a word (so "Content/#3" is a path).
std::size_t CommentStart(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Quotes are followed so that a '#' inside a text, as in `expect log "room # 3"`, does not
        // cut the line short.
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return i;
    }
    // The caller passes this to substr as a length, where npos keeps the whole line.
    return std::string::npos;
}

} // namespace

// --- resolving paths, parsing and running ------------------------------------------------------

Node* ResolveScriptPath(const std::string& path, std::string* failure) {
    std::string why = NoSuchNode(path);
    Node* found = nullptr;
    const auto segments = Segments(path);
    if (!segments.empty() && engine::Engine::Exists()) {
        const auto& eng = engine::Engine::Get();
        bool first = true;
        // Roots of the same name are tried in turn, the active scene's first.
        for (const engine::Scene* scene : {&eng.ActiveScene(), &eng.PersistentScene()})
            for (const auto& root : scene->Roots()) {
                // Several roots can share a name, and the path may lead somewhere in only one of
                // them. The first that resolves wins, and later ones are skipped.
                if (found || root->Name() != segments[0]) continue;
                std::string rootWhy;
                found = Walk(root.get(), segments, path, rootWhy);
                // When all of them fail, the message is that of the first root tried, the active
                // scene's if it has one of that name.
                if (!found && first) why = rootWhy;
                first = false;
            }
    }
    if (!found && failure) *failure = why;
    return found;
}

std::string ScriptPathOf(const Node& node) {
    const Node* parent = node.Parent();
    if (!parent) return node.Name();
    // The name is used only when looking it up from the parent leads back to this very node. For
    // the second of two children called "Item" it would lead to the first, so the position is
    // written instead, such as "List/#1".
    const std::string step =
        parent->FindChild(node.Name()) == &node ? node.Name() : "#" + std::to_string(node.SiblingIndex());
    return ScriptPathOf(*parent) + "/" + step;
}

std::optional<std::int64_t> PlayScript::ParseClock(const std::string& text) {
    auto t = engine::Clock::ParseIso(text);
    if (!t) return std::nullopt;
    // The text is taken as local time. A text that ParseIso refuses gives nothing, which is how
    // the `clock` check detects a malformed line.
    return engine::Clock::FromLocal(*t);
}

std::optional<PlayScript> PlayScript::Parse(const std::string& text, const std::string& file,
                                            std::string* error, int* exitStatus) {
    // Both outputs are optional, so either pointer may be null.
    auto fail = [&](int line, const std::string& what, int status) -> std::optional<PlayScript> {
        if (error) *error = file + ":" + std::to_string(line) + ": " + what;
        if (exitStatus) *exitStatus = status;
        return std::nullopt;
    };
    // Editors that add a byte-order mark would otherwise turn the first line into an unknown command.
    if (text.starts_with("\xEF\xBB\xBF"))
        return fail(1, "the script starts with a UTF-8 byte-order mark; save it as UTF-8 without one",
                    kScriptUnusable);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return fail(1, "the script is UTF-16; save it as UTF-8 without a byte-order mark", kScriptUnusable);
    PlayScript script;
    script.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline splits at \n only, and Load reads in binary, so a file with \r\n line ends still
        // has its \r here. The trimming below removes only spaces and tabs.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The comment goes before the words are split, so a lone quote inside it is not taken for
        // an unclosed text.
        std::string body = line.substr(0, CommentStart(line));
        std::string wordError;
        auto words = SplitWords(body, &wordError);
        if (words.empty()) continue;
        std::string trimmed = body;
        trimmed.erase(0, trimmed.find_first_not_of(" \t"));
        trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
        if (!wordError.empty()) return fail(number, trimmed + ": " + wordError, kScriptFailed);
        // The first malformed line refuses the whole script, so a typing error near the end shows
        // up before any command has run.
        const Shape shape = Check(words);
        if (!shape.fault.empty()) return fail(number, trimmed + ": " + shape.fault, shape.status);
        ScriptCommand cmd;
        cmd.line = number;
        cmd.text = trimmed;
        // The words are stored with their quote marks, because Run has to find the entry again
        // before it knows whether to strip them.
        cmd.args = std::move(words);
        script.commands.push_back(std::move(cmd));
    }
    // Nothing to run would pass without having checked anything.
    if (script.commands.empty())
        return fail(std::max(number, 1), "the script has no commands; a run of it would check nothing",
                    kScriptUnusable);
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::string* error, int* exitStatus) {
    auto fail = [&](const std::string& what, int status) -> std::optional<PlayScript> {
        if (error) *error = path + ": " + what;
        if (exitStatus) *exitStatus = status;
        return std::nullopt;
    };
    // A folder reads as empty and a device may never end: either would pass without running a line.
    std::error_code ec;
    // The overload with an error code does not throw. A path that does not exist passes both tests
    // and ends in the "cannot read" failure below, with the other exit status.
    const auto kind = std::filesystem::status(path, ec).type();
    if (kind == std::filesystem::file_type::directory)
        return fail("is a folder; --play takes a play script file", kScriptUnusable);
    if (!ec && kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found)
        return fail("is not a regular file (a device or a pipe); --play takes a play script file",
                    kScriptUnusable);
    // Binary mode hands Parse the bytes unchanged, which its tests for byte-order marks depend on.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read the play script", kScriptFailed);
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error, exitStatus);
}

ScriptResult PlayScript::Run(ScriptHost& host, const std::string& screenshotDir) {
    // Log lines are captured from here until Run returns, so the first `expect log` searches
    // everything logged since the script began.
    Runner runner(host, screenshotDir);
    ScriptResult result;
    for (const auto& cmd : commands) {
        std::string failure;
        // Parse let only lines through whose entry exists.
        const Entry* entry = Lookup(cmd.args, failure);
        // Words keep their quote mark internally; most commands see plain words.
        Words words = cmd.args;
        if (!entry->keepsQuotes)
            for (std::string& w : words)
                w = Unquote(w);
        // Stops at the first failure, since later commands would act on a state the script did not
        // expect. `linesRun` then holds the number of commands that passed before it.
        if (!entry->run(runner, words, failure)) {
            result.ok = false;
            result.message = file + ":" + std::to_string(cmd.line) + ": " + cmd.text + ": " + failure;
            return result;
        }
        ++result.linesRun;
        // A `quit` is counted as run and leaves the result as it stands, so the lines after it are
        // neither run nor reported as failures.
        if (runner.stopped) break;
    }
    return result;
}

Vec2 CanvasPointOf(const Node& node) {
    // Goes by way of the screen to canvas units, the same units that `tap-at` and the offsets of
    // `drag ... by` use, so the points can be mixed.
    const engine::Camera& cam = engine::Camera::Main();
    return cam.ScreenToCanvas(cam.NodeCenterScreen(node));
}

} // namespace app
