/*
 * Reads play scripts and runs them against the game, one command per line. Parse splits each line
 * into words and checks the shape of every command before anything runs; Run then hands the
 * commands in order to a Runner, which acts through the ScriptHost and looks up nodes, preferences
 * and log lines in the engine. Execute relies on the shape check and indexes its words without
 * testing again, so the two have to change together. The first failure ends the run with the file,
 * line and command in its message.
 */
#include "app/PlayScript.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kCanvasWidth = engine::Camera::kReferenceWidth, kCanvasHeight = engine::Camera::kReferenceHeight;
constexpr int kFramesPerSecond = 60;

// Rounds to the nearest frame at 60 a second: 0.5 s is 30 frames, 0.01 s is 1 and 0.005 s is 0.
// Negative times give 0.
int FramesFor(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

// Splits on white space and keeps quoted text together. The error pointer must not be null; it is
// written only for an unclosed quote, and the words found are returned even then.
std::vector<std::string> SplitWords(const std::string& line, std::string* error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // A quote opens a quoted word only at the start of a word. Inside a bare word it is an
        // ordinary character, so ab"c d" gives the two words ab"c and d".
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
            // The mark lets later steps tell "5" from 5, and keeps an empty quoted text as a word
            // of its own.
            words.push_back("\x01" + word); // marks a quoted word
        } else {
            std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

bool IsQuoted(const std::string& w) { return !w.empty() && w[0] == '\x01'; }
std::string Unquote(const std::string& w) { return IsQuoted(w) ? w.substr(1) : w; }

// The whole word has to be a finite number. "2s" is refused for its tail, and "inf", "nan" and
// 1e400 by the finite test, as strtod itself would accept them. A quoted number is refused too.
std::optional<double> Number(const std::string& w) {
    if (IsQuoted(w) || w.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// Checks a command's shape; an empty string when it is well formed.
std::string CheckShape(const std::vector<std::string>& a) {
    // Needs at least one word; Parse skips lines that have none before it calls this.
    const std::string& c = a[0];
    const std::size_t n = a.size();
    // The index is tested before the word is read, so a command that is too short fails its shape
    // and doesn't run past the end.
    auto number = [&](std::size_t i) { return i < n && Number(a[i]).has_value(); };
    // The optional ending starts at index "from" and is either absent or exactly the word
    // "seconds" and a number above zero. Extra words fail, because the count has to match.
    auto optSeconds = [&](std::size_t from) {
        return n == from || (n == from + 2 && a[from] == "seconds" && number(from + 1) && *Number(a[from + 1]) > 0);
    };
    if (c == "wait") return n == 2 && number(1) && *Number(a[1]) >= 0 ? "" : "usage: wait SECONDS";
    if (c == "frames") return n == 2 && number(1) && *Number(a[1]) >= 0 ? "" : "usage: frames N";
    if (c == "tap" || c == "press") return n == 2 ? "" : "usage: " + c + " PATH";
    if (c == "release" || c == "pause" || c == "resume" || c == "quit" || c == "restart")
        return n == 1 ? "" : "usage: " + c + " (no arguments)";
    if (c == "drag") {
        // In the "to" form the ending can start at word 4, as in: drag A to B seconds 2. The "by"
        // form has two numbers in place of one path, so there it starts at word 5.
        if (n >= 4 && a[2] == "to" && optSeconds(4)) return "";
        if (n >= 5 && a[2] == "by" && number(3) && number(4) && optSeconds(5)) return "";
        return "usage: drag PATH to PATH [seconds S] or drag PATH by DX DY [seconds S]";
    }
    if (c == "rub") return n >= 4 && a[2] == "on" && optSeconds(4) ? "" : "usage: rub PATH on PATH [seconds S]";
    if (c == "tap-at") return n == 3 && number(1) && number(2) ? "" : "usage: tap-at X Y";
    if (c == "key") return n == 2 && a[1] == "back" ? "" : "usage: key back";
    if (c == "clock")
        return n == 2 && PlayScript::ParseClock(a[1]) ? "" : "usage: clock YYYY-MM-DDTHH:MM:SS";
    if (c == "load") return n == 2 ? "" : "usage: load NAME";
    if (c == "screenshot") return n == 2 ? "" : "usage: screenshot FILE";
    if (c == "dump") {
        if (n == 2 && a[1] == "prefs") return "";
        if ((n == 2 || n == 3) && a[1] == "tree") return "";
        return "usage: dump prefs or dump tree [PATH]";
    }
    if (c == "expect") {
        if (n < 2) return "usage: expect WHAT ...";
        const std::string& w = a[1];
        if (w == "scene") return n == 3 ? "" : "usage: expect scene NAME";
        if (w == "active" || w == "inactive" || w == "missing") return n == 3 ? "" : "usage: expect " + w + " PATH";
        if (w == "pref") {
            if (n == 4 && a[3] == "missing") return "";
            if (n == 5 && a[3] == "=") return "";
            return "usage: expect pref KEY = VALUE or expect pref KEY missing";
        }
        if (w == "text") return n == 5 && a[3] == "=" && IsQuoted(a[4]) ? "" : "usage: expect text PATH = \"TEXT\"";
        if (w == "sprite") return n == 5 && a[3] == "=" ? "" : "usage: expect sprite PATH = ASSET";
        if (w == "color")
            return n == 8 && a[3] == "=" && number(4) && number(5) && number(6) && number(7)
                       ? ""
                       : "usage: expect color PATH = R G B A";
        if (w == "children") return n == 5 && a[3] == "=" && number(4) ? "" : "usage: expect children PATH = N";
        if (w == "log") return n == 3 && IsQuoted(a[2]) ? "" : "usage: expect log \"TEXT\"";
        return "unknown expectation \"" + w + "\"";
    }
    return "unknown command \"" + c + "\"";
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string FormatFloat(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Three significant digits are enough here, as "expect color" compares with a tolerance of 0.01.
std::string Describe(const engine::Color& c) {
    std::ostringstream s;
    s.precision(3);
    s << c.r << " " << c.g << " " << c.b << " " << c.a;
    return s.str();
}

// Walks depth first and indents two spaces per level. Inactive nodes and their children are
// printed too, and a colour is shown only when it isn't white.
void DumpTree(const Node& n, int depth, std::ostream& out) {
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
    for (const auto& c : n.Children()) DumpTree(*c, depth + 1, out);
}

// Carries what has to last from one command to the next: the pointer's position, whether it is
// held, and the log lines with the mark of how far they were searched. Run creates one for each
// script run.
class Runner {
public:
    Runner(ScriptHost& host, std::string file, std::string shotDir)
        : host(host), file(std::move(file)), shotDir(std::move(shotDir)) {
        // The sink captures this object, so the destructor has to remove it. Lines logged before
        // the Runner exists, such as those from the game's first Init, are not collected.
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    ~Runner() { engine::Log::RemoveSink(sink); }

    bool Execute(const ScriptCommand& cmd, std::string& failure, bool& stop);

private:
    // Without an engine the answer is null, so RequireNode reports a missing node and the script
    // fails with a message.
    Node* Find(const std::string& path) { return engine::Engine::Exists() ? engine::Engine::Get().FindPath(path) : nullptr; }
    bool RequireNode(const std::string& path, Node*& out, std::string& failure) {
        out = Find(path);
        if (!out) failure = "expected node " + path + " to exist, found no such node";
        return out != nullptr;
    }
    bool Tappable(const std::string& path, Node*& node, Vec2& point, std::string& failure);
    void Glide(Vec2 from, Vec2 to, int frames);

    ScriptHost& host;
    std::string file;
    std::string shotDir;
    engine::Log::SinkId sink;
    std::vector<std::string> logLines;
    // Index of the first log line that no "expect log" has searched yet.
    std::size_t logMark = 0;
    bool pressed = false;
    // Last position in canvas units, starting at the centre. A later "release" lets go here.
    Vec2 pointer{kCanvasWidth / 2, kCanvasHeight / 2};
};

// Checks that a real tap would work: the node exists, it and its parents are active, and the hit
// test at its centre reaches it. On success node and point are filled in for the caller; on
// failure the message says which check stopped it.
bool Runner::Tappable(const std::string& path, Node*& node, Vec2& point, std::string& failure) {
    if (!RequireNode(path, node, failure)) return false;
    if (!node->ActiveInHierarchy()) {
        failure = "expected " + path + " to be active, found it inactive";
        return false;
    }
    point = CanvasPointOf(*node);
    Node* hit = host.HitAt(point);
    // A hit on a descendant counts as well, such as a label on top of its button. A panel lying
    // over the node fails the check, and the message names what was hit.
    if (hit != node && (!hit || !hit->IsChildOf(node))) {
        failure = "expected the tap on " + path + " to reach it, found it lands on " + (hit ? hit->Path() : std::string("nothing"));
        return false;
    }
    return true;
}

// Sends one move per frame so that the game sees each position. Counting starts at 1 because the
// pointer is already at "from": four frames visit 0.25, 0.5, 0.75 and 1 of the way. At least one
// frame runs, so the end point is reached even for a duration of zero.
void Runner::Glide(Vec2 from, Vec2 to, int frames) {
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        pointer = engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        host.PointerMove(pointer);
        host.RunFrames(1);
    }
}

// Expects words that passed CheckShape and were unquoted by Run. Returns false with the failure
// filled in when an expectation or action doesn't hold; "quit" alone sets stop.
bool Runner::Execute(const ScriptCommand& cmd, std::string& failure, bool& stop) {
    const auto& a = cmd.args;
    const std::string& c = a[0];
    if (c == "wait") {
        host.RunFrames(FramesFor(*Number(a[1])));
    } else if (c == "frames") {
        host.RunFrames(static_cast<int>(*Number(a[1])));
    } else if (c == "tap" || c == "press") {
        Node* node = nullptr;
        Vec2 p;
        if (!Tappable(a[1], node, p, failure)) return false;
        pointer = p;
        host.PointerDown(p);
        // The frame between down and up lets the game see the press before the release. For
        // "press" the pointer stays down afterwards, until a "release" or the end of a drag or
        // rub.
        host.RunFrames(1);
        pressed = true;
        if (c == "tap") {
            host.PointerUp(p);
            host.RunFrames(1);
            pressed = false;
        }
    } else if (c == "release") {
        if (!pressed) {
            failure = "expected a held pointer, found none";
            return false;
        }
        host.PointerUp(pointer);
        host.RunFrames(1);
        pressed = false;
    } else if (c == "tap-at") {
        // Presses at a canvas point without looking for a node, so it can also tap empty space.
        const Vec2 p{static_cast<float>(*Number(a[1])), static_cast<float>(*Number(a[2]))};
        pointer = p;
        host.PointerDown(p);
        host.RunFrames(1);
        host.PointerUp(p);
        host.RunFrames(1);
    } else if (c == "drag" || c == "rub") {
        Node* node = nullptr;
        Vec2 from;
        if (!Tappable(a[1], node, from, failure)) return false;
        Vec2 to;
        // Index where the word "seconds" would stand, with its number one further on: 4 for the
        // "to" and "on" forms, 5 for "by".
        std::size_t secondsAt = 4;
        if (c == "drag" && a[2] == "by") {
            to = from + Vec2{static_cast<float>(*Number(a[3])), static_cast<float>(*Number(a[4]))};
            secondsAt = 5;
        } else {
            Node* target = nullptr;
            // Only the start has to be tappable. The target just needs to exist, since its centre
            // is all that is used.
            if (!RequireNode(a[3], target, failure)) return false;
            to = CanvasPointOf(*target);
        }
        const double seconds = a.size() > secondsAt ? *Number(a[secondsAt + 1]) : (c == "drag" ? 0.5 : 1.5);
        pointer = from;
        host.PointerDown(from);
        host.RunFrames(1);
        if (c == "drag") {
            Glide(from, to, FramesFor(seconds));
        } else {
            // Onto the target, then to and fro across it until the time is up.
            const int approach = std::max(1, std::min(FramesFor(0.3), FramesFor(seconds) / 3));
            // A rub of 1.5 s has 90 frames: the approach takes min(18, 30) = 18 and the remaining
            // 72 make nine strokes of 8. At 0.5 s it has 30 frames: 10 for the approach, then
            // strokes of 8, 8 and 4. The cap of a third keeps time for rubbing in short runs.
            Glide(from, to, approach);
            int left = FramesFor(seconds) - approach;
            const float reach = 60;
            int stroke = 0;
            while (left > 0) {
                const int frames = std::min(left, 8);
                // Four strokes make a cycle around the target: (+60, +12), (-60, +12), (+60, -12),
                // (-60, -12). The change in height keeps the strokes from all following one line.
                const Vec2 next = to + Vec2{(stroke % 2 == 0 ? reach : -reach), (stroke % 4 < 2 ? 12.0f : -12.0f)};
                Glide(pointer, next, frames);
                left -= frames;
                ++stroke;
            }
        }
        // Lets go where Glide left the pointer. After a rub that is the end of the last stroke and
        // not the target's centre.
        host.PointerUp(pointer);
        host.RunFrames(1);
        pressed = false;
    } else if (c == "key") {
        host.KeyBack();
        host.RunFrames(1);
    } else if (c == "pause") {
        // No frame is run here, so the next command finds the game just as the pause left it.
        host.Pause();
    } else if (c == "resume") {
        host.Resume();
        host.RunFrames(1);
    } else if (c == "quit") {
        host.Quit();
        // Ends the script without a failure: Run counts this line and skips the rest. Tearing the
        // game down is left to the caller.
        stop = true;
    } else if (c == "restart") {
        host.Restart();
        // The press belonged to the game that was just torn down, so a "release" after this fails
        // as if nothing were held.
        pressed = false;
    } else if (c == "clock") {
        host.SetClock(*PlayScript::ParseClock(a[1]));
    } else if (c == "load") {
        if (auto error = host.LoadScene(a[1])) {
            failure = "expected scene " + a[1] + " to load, found: " + *error;
            return false;
        }
        host.RunFrames(1);
    } else if (c == "screenshot") {
        std::filesystem::path p(a[1]);
        // A relative name goes below the screenshot folder, so "a/b.png" with folder "out" becomes
        // out/a/b.png; an absolute path is used as given.
        if (p.is_relative() && !shotDir.empty()) p = std::filesystem::path(shotDir) / p;
        std::error_code ec;
        // An error while creating the folders isn't reported here; it shows when the picture can't
        // be written.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (!host.Screenshot(p.string())) {
            failure = "expected a screenshot in " + p.string() + ", found it could not be written";
            return false;
        }
        std::cout << "screenshot: " << p.string() << "\n";
    } else if (c == "dump") {
        if (a[1] == "prefs") {
            if (!engine::HasPrefs()) {
                std::cout << "(no store)\n";
            } else {
                for (const auto& e : engine::Prefs().All()) {
                    std::cout << e.key << " ";
                    switch (e.type) {
                    case engine::PreferenceStore::Type::Int: std::cout << "int " << e.intValue; break;
                    case engine::PreferenceStore::Type::Float: std::cout << "float " << e.floatValue; break;
                    case engine::PreferenceStore::Type::String: std::cout << "string \"" << e.stringValue << "\""; break;
                    }
                    std::cout << "\n";
                }
            }
        } else if (a.size() == 3) {
            Node* n = nullptr;
            if (!RequireNode(a[2], n, failure)) return false;
            DumpTree(*n, 0, std::cout);
        } else {
            auto& eng = engine::Engine::Get();
            eng.ForEachNode([](Node& n) {
                // Only roots start a dump, because DumpTree prints their descendants itself and
                // they would otherwise appear again.
                if (!n.Parent()) DumpTree(n, 0, std::cout);
            });
        }
    } else if (c == "expect") {
        const std::string& w = a[1];
        if (w == "scene") {
            const std::string found = engine::SceneManager::Exists() ? engine::SceneManager::Get().ActiveSceneName() : "";
            if (found != a[2]) {
                failure = "expected scene " + a[2] + ", found " + (found.empty() ? "none" : found);
                return false;
            }
        } else if (w == "active" || w == "inactive") {
            Node* n = nullptr;
            if (!RequireNode(a[2], n, failure)) return false;
            // The state in the hierarchy counts: a node that is switched on below an inactive
            // parent is inactive here.
            const bool active = n->ActiveInHierarchy();
            if (active != (w == "active")) {
                failure = "expected " + a[2] + " " + w + ", found it " + (active ? "active" : "inactive");
                return false;
            }
        } else if (w == "missing") {
            if (Find(a[2])) {
                failure = "expected " + a[2] + " missing, found it present";
                return false;
            }
        } else if (w == "pref") {
            const std::string& key = a[2];
            auto& prefs = engine::Prefs();
            const auto type = prefs.TypeOf(key);
            if (a[3] == "missing") {
                if (type) {
                    failure = "expected pref " + key + " missing, found it set";
                    return false;
                }
                // The "missing" form has four words, so it has to return before a[4] is read
                // below.
                return true;
            }
            const std::string want = Unquote(a[4]);
            if (!type) {
                failure = "expected pref " + key + " = " + want + ", found it missing";
                return false;
            }
            std::string found;
            bool same = false;
            // The stored type decides how to compare. Numbers are compared by value, so 3.0
            // matches a stored int 3, and a wanted text that is no number never matches one.
            switch (*type) {
            case engine::PreferenceStore::Type::Int:
                found = std::to_string(prefs.GetInt(key));
                same = Number(want) && *Number(want) == prefs.GetInt(key);
                break;
            case engine::PreferenceStore::Type::Float:
                found = FormatFloat(prefs.GetFloat(key));
                // The tolerance absorbs the rounding of floats: 0.1 held as a float differs
                // slightly from the double 0.1 in the script.
                same = Number(want) && std::fabs(*Number(want) - prefs.GetFloat(key)) < 1e-4;
                break;
            case engine::PreferenceStore::Type::String:
                found = "\"" + prefs.GetString(key) + "\"";
                same = prefs.GetString(key) == want;
                break;
            }
            if (!same) {
                failure = "expected pref " + key + " = " + want + ", found " + found;
                return false;
            }
        } else if (w == "text") {
            Node* n = nullptr;
            if (!RequireNode(a[2], n, failure)) return false;
            auto* t = n->GetComponent<engine::Text>();
            const std::string want = Unquote(a[4]);
            if (!t || t->text != want) {
                failure = "expected text \"" + want + "\" on " + a[2] + ", found " + (t ? "\"" + t->text + "\"" : "no text");
                return false;
            }
        } else if (w == "sprite") {
            Node* n = nullptr;
            if (!RequireNode(a[2], n, failure)) return false;
            auto* img = n->GetComponent<engine::Image>();
            const std::string want = Unquote(a[4]);
            const std::string found = img ? (img->sprite.Empty() ? "none" : img->sprite.path) : "no image";
            // The word "none" stands for an image with an empty sprite. A node without an image
            // fails even then.
            if (!img || (img->sprite.path != want && !(want == "none" && img->sprite.Empty()))) {
                failure = "expected sprite " + want + " on " + a[2] + ", found " + found;
                return false;
            }
        } else if (w == "color") {
            Node* n = nullptr;
            if (!RequireNode(a[2], n, failure)) return false;
            engine::Color found;
            // On a node with both an image and a text, the image's colour is the one compared.
            if (auto* img = n->GetComponent<engine::Image>())
                found = img->color;
            else if (auto* t = n->GetComponent<engine::Text>())
                found = t->color;
            else {
                failure = "expected a colour on " + a[2] + ", found no image or text";
                return false;
            }
            const float want[4] = {static_cast<float>(*Number(a[4])), static_cast<float>(*Number(a[5])),
                                   static_cast<float>(*Number(a[6])), static_cast<float>(*Number(a[7]))};
            const float got[4] = {found.r, found.g, found.b, found.a};
            // Each channel may differ by up to 0.01, so a wanted 0.43 matches 0.4286 while 0.45
            // doesn't.
            for (int i = 0; i < 4; ++i)
                if (std::fabs(want[i] - got[i]) > 0.01f) {
                    failure = "expected color " + a[4] + " " + a[5] + " " + a[6] + " " + a[7] + " on " + a[2] +
                              ", found " + Describe(found);
                    return false;
                }
        } else if (w == "children") {
            Node* n = nullptr;
            if (!RequireNode(a[2], n, failure)) return false;
            const auto want = static_cast<std::size_t>(*Number(a[4]));
            if (n->ChildCount() != want) {
                failure = "expected " + a[4] + " children under " + a[2] + ", found " + std::to_string(n->ChildCount());
                return false;
            }
        } else if (w == "log") {
            const std::string want = Unquote(a[2]);
            bool found = false;
            for (std::size_t i = logMark; i < logLines.size(); ++i)
                if (logLines[i].find(want) != std::string::npos) found = true;
            // The mark moves to the end whether or not the text was found, so each search uses up
            // all lines so far. If one step logs A and then B, "expect log" for A leaves nothing
            // for a following "expect log" for B.
            logMark = logLines.size();
            if (!found) {
                failure = "expected a log line containing \"" + want + "\", found none since the last expect log";
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Reads the text as local time and returns it as epoch seconds, or nothing when it can't be
// parsed. The --clock flag and the "clock" command share this.
std::optional<std::int64_t> PlayScript::ParseClock(const std::string& text) {
    auto t = engine::Clock::ParseIso(text);
    if (!t) return std::nullopt;
    return engine::Clock::FromLocal(*t);
}

// One bad line refuses the whole script, so no command runs from a script with a typing error
// further down. Blank and comment lines give no command but are counted, which keeps the line
// numbers in messages true to the file.
std::optional<PlayScript> PlayScript::Parse(const std::string& text, const std::string& file, std::string* error) {
    PlayScript script;
    script.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Load reads the file in binary, so a carriage return from Windows line endings arrives
        // here and would otherwise end up in the text quoted by messages.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        std::size_t cut = std::string::npos;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        std::string body = line.substr(0, cut);
        std::string wordError;
        auto words = SplitWords(body, &wordError);
        if (words.empty()) continue;
        std::string trimmed = body;
        trimmed.erase(0, trimmed.find_first_not_of(" \t"));
        trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
        // An unclosed quote is reported before the shape is looked at, because the words of such a
        // line may be split in the wrong places.
        const std::string shape = wordError.empty() ? CheckShape(words) : wordError;
        if (!shape.empty()) {
            if (error) *error = file + ":" + std::to_string(number) + ": " + trimmed + ": " + shape;
            return std::nullopt;
        }
        ScriptCommand cmd;
        cmd.line = number;
        cmd.text = trimmed;
        cmd.args = std::move(words);
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot read the play script";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

// Stops at the first failure. linesRun counts the commands that succeeded, including a "quit", and
// not the lines of the file.
ScriptResult PlayScript::Run(ScriptHost& host, const std::string& screenshotDir) {
    Runner runner(host, file, screenshotDir);
    ScriptResult result;
    for (const auto& cmd : commands) {
        std::string failure;
        bool stop = false;
        // Words keep their quote mark internally; commands see plain words except where quoting matters.
        ScriptCommand plain = cmd;
        // The quote mark stays on for text, log and pref expectations, which take it off
        // themselves through Unquote. The second word can be read without a test because
        // CheckShape refuses an "expect" that stands alone.
        for (std::size_t i = 0; i < plain.args.size(); ++i)
            if (!(plain.args[0] == "expect" && (plain.args[1] == "text" || plain.args[1] == "log" || plain.args[1] == "pref")))
                plain.args[i] = Unquote(plain.args[i]);
        if (!runner.Execute(plain, failure, stop)) {
            result.ok = false;
            result.message = file + ":" + std::to_string(cmd.line) + ": " + cmd.text + ": " + failure;
            return result;
        }
        ++result.linesRun;
        if (stop) break;
    }
    return result;
}

// Goes through the screen to find the node's centre and back to canvas units, the form
// ScriptHost's pointer methods take.
Vec2 CanvasPointOf(const Node& node) {
    const engine::Camera& cam = engine::Camera::Main();
    return cam.ScreenToCanvas(cam.NodeCenterScreen(node));
}

} // namespace app
