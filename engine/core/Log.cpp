/*
 * Keeps one log state for the whole program and passes each written line first to stderr, if the
 * console switch and level let it through, and then to the sinks in the order they were added. The
 * main switch stops both. LogCapture is a sink bound to an object's lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct LogState {
    bool enabled = true;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    Log::SinkId nextId = 1;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
};
// Built on first use, so a line logged during another file's static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (!s.enabled) return;
    if (s.console && level >= s.consoleLevel) {
        std::FILE* out = stderr;
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        if (level >= LogLevel::Warning)
            std::fprintf(out, "%s: %.*s\n", ToString(level), static_cast<int>(line.size()), line.data());
        else
            std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    for (auto& [id, sink] : s.sinks)
        sink(level, line);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& s = State();
    SinkId id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

// Ids are handed out in rising order, so one already removed matches nothing here.
void Log::RemoveSink(SinkId id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// `lines` is declared before `id`, so it exists before the sink that fills it is registered. The
// view is copied into a string to outlast the call.
LogCapture::LogCapture()
    : id(Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(id);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// A line that holds the text twice counts once.
std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
