#pragma once
// Play scripts: one command a line, driving the real game through the real input pipeline.
// The whole script is parsed before anything runs, so a typo fails at once with its line.
//
// The commands (each is one entry of the table in PlayScript.cpp: verb, usage, check, run):
//
//   wait S                          advance S game seconds (frames of 1/60 s)
//   frames N                        advance N frames
//   tap PATH                        press and release on the node's centre
//   press PATH / release            press and hold on a node / release the held pointer
//   drag PATH to PATH [seconds S]   press on the first node, move straight to the second, release
//   drag PATH by DX DY [seconds S]  the same, by an offset in canvas units
//   rub PATH on PATH [seconds S]    drag onto the second node, to and fro over it until S has passed
//   tap-at X Y                      press and release at canvas coordinates (1920 x 1080, top left)
//   key back                        the back key
//   pause / resume / quit           the application goes to the background / returns / quits
//   restart                         quits normally and starts again on the same save
//   clock YYYY-MM-DDTHH:MM:SS       the local date and time the game sees from now on
//   load NAME                       loads a scene by name, as a button would
//   screenshot FILE                 a PNG of the screen (relative to --screenshot-dir)
//   dump prefs / dump tree [PATH] / dump sounds
//                                   prints the store, a node tree, or every sound's state
//   expect scene NAME               the active scene
//   expect active|inactive|missing PATH
//                                   a node's state (missing: the path leads to no node)
//   expect pref KEY = VALUE / expect pref KEY missing
//   expect text PATH = "TEXT"       a text element's text
//   expect sprite PATH = ASSET      an image's picture ("none" for no picture)
//   expect color PATH = R G B A     an image's or a text's colour (0..1, within 0.01)
//   expect children PATH = N        number of children
//   expect log "TEXT"               a log line containing TEXT since the previous expect log
//   expect sound NAME playing|stopped|muted|unmuted
//                                   a sound player's source by the name game code plays it with,
//                                   or MenuMusic / GameplayMusic; DressUpShout stands for every
//                                   shout (playing: any plays; muted: all are muted); muted reads
//                                   the source's mute flag, playing or not, unmuted is its opposite
//
// Paths are slash paths whose first name is a root node of a loaded scene. A segment "#N" is the
// child at position N (from 0) of the node before it, for entries made from templates at run time:
// "Canvas/List/Viewport/Content/#3/#1". A position past the last child fails with the path, the
// position and the number of children found. A tap, press, drag or rub fails, saying which, when
// its node is inactive, fully outside the screen (one partly on it is tapped on that part), or
// covered by another node that takes the tap (named by its path). `#` at the start of a word,
// outside quotes, starts a comment.
//
// Exit statuses of a run: 0 passed; 1 a line failed or is malformed; 2 the script cannot be used
// at all (a folder, a device, a byte-order mark, no command in it) or a wait or frame count is
// beyond what runs.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptUnusable = 2;

/// What a named sound is doing, as `expect sound` and `dump sounds` read it.
struct SoundState {
    enum class Source { Found, NoPlayer, UnknownName, NoSource };
    Source source = Source::Found;
    bool playing = false;
    bool muted = false; ///< the mute flag, whether or not it plays
};

/// What a script needs from the running game. The game application implements it; tests can too.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    /// Runs `count` frames of 1/60 s.
    virtual void RunFrames(int count) = 0;
    /// Pointer at a canvas point (1920 x 1080, origin top left).
    virtual void PointerDown(engine::Vec2 canvasPoint) = 0;
    virtual void PointerMove(engine::Vec2 canvasPoint) = 0;
    virtual void PointerUp(engine::Vec2 canvasPoint) = 0;
    /// The node the pointer would hit at a canvas point, or null.
    virtual engine::Node* HitAt(engine::Vec2 canvasPoint) = 0;
    virtual void KeyBack() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Quit() = 0;
    /// Quits normally and starts the game again in this process on the same save.
    virtual void Restart() = 0;
    /// The local date and time the game sees from now on (seconds since the epoch, local).
    virtual void SetClock(std::int64_t localEpochSeconds) = 0;
    /// Loads a scene as a button would; the error message, if any.
    virtual std::optional<std::string> LoadScene(const std::string& name) = 0;
    virtual bool Screenshot(const std::string& file) = 0;
    /// Every sound name a script may check, in the order `dump sounds` lists them.
    virtual std::vector<std::string> SoundNames() = 0;
    virtual SoundState Sound(const std::string& name) = 0;
};

struct ScriptCommand {
    int line = 0;
    std::string text;              ///< the line as written, for messages
    std::vector<std::string> args; ///< words; quoted words keep their spaces, without the quotes
};

struct ScriptResult {
    bool ok = true;
    std::string message; ///< "file:line: command: expected ..., found ..." on failure
    int linesRun = 0;
};

class PlayScript {
public:
    /// Parses a script; nothing with `error` naming the file and line of the first bad line and
    /// `exitStatus` (when given) set to kScriptFailed or kScriptUnusable.
    static std::optional<PlayScript> Parse(const std::string& text, const std::string& file,
                                           std::string* error, int* exitStatus = nullptr);
    static std::optional<PlayScript> Load(const std::string& path, std::string* error,
                                          int* exitStatus = nullptr);

    /// Runs every command; stops at the first failed one.
    ScriptResult Run(ScriptHost& host, const std::string& screenshotDir = {});

    const std::vector<ScriptCommand>& Commands() const { return commands; }
    /// Parses "YYYY-MM-DDTHH:MM:SS" as local seconds since the epoch.
    static std::optional<std::int64_t> ParseClock(const std::string& text);

private:
    std::string file;
    std::vector<ScriptCommand> commands;
};

/// The canvas point at the centre of a node's rectangle (or its position when it has none).
engine::Vec2 CanvasPointOf(const engine::Node& node);

/// The node a script path names ("#N" segments included), or null with `failure` saying what was
/// missing: "expected node PATH to exist, found ...". The one resolver every command uses.
engine::Node* ResolveScriptPath(const std::string& path, std::string* failure = nullptr);

/// A path that leads back to `node`: names where they are the first of their name among the
/// siblings, "#N" where an earlier sibling has the same name (copies of a template).
std::string ScriptPathOf(const engine::Node& node);

} // namespace app
