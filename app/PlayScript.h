#pragma once
// Play scripts: one command a line, driving the real game through the real input pipeline.
// The whole script is parsed before anything runs, so a typo fails at once with its line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace app {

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
    /// Parses a script; false with `error` naming the file and line of the first bad line.
    static std::optional<PlayScript> Parse(const std::string& text, const std::string& file, std::string* error);
    static std::optional<PlayScript> Load(const std::string& path, std::string* error);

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

} // namespace app
