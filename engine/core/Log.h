#pragma once
// The engine's log: plain text lines with a level. Output goes to stderr (and to any sinks, such as
// the play-script runner's `expect log` and the tests' LogCapture). One switch turns all of it off.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = std::size_t;

    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    /// Turns every output off (stderr and sinks) until switched on again.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// Lines below this level are not printed on stderr; sinks still see them. Default: Info.
    static void SetConsoleLevel(LogLevel level);
    /// Silences stderr without touching the sinks (quiet tests, benchmarks).
    static void SetConsoleEnabled(bool enabled);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
};

/// Records every line written while it lives. Tests read what was logged through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    /// True when some line recorded so far contains `text`.
    bool Contains(std::string_view text) const;
    /// Number of recorded lines that contain `text`.
    std::size_t Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    Log::SinkId id;
};

const char* ToString(LogLevel level);

} // namespace engine
