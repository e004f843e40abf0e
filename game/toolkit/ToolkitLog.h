#pragma once
// The toolkit's log lines. Tools and targets write a line at nearly every physics step while they
// work, so a line is only put together when the log is on: a game that switches its log off
// (GlobalVariables.DisableLog) pays nothing for them, not even an allocation.

#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace game::toolkit {

/// A number as a person reads it: 0.02, 1.5, 3 (six significant digits).
inline void AppendNumber(std::string& line, double value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%g", value);
    if (n > 0) line.append(buffer, static_cast<std::size_t>(n));
}

inline void AppendPart(std::string& line, std::string_view text) {
    line.append(text);
}
template <class N>
requires std::is_arithmetic_v<N>
void AppendPart(std::string& line, N value) {
    if constexpr (std::is_integral_v<N>)
        line.append(std::to_string(value));
    else
        AppendNumber(line, static_cast<double>(value));
}

/// Writes the parts one after the other as one line, when the log is on.
template <class... Parts> void Write(engine::LogLevel level, const Parts&... parts) {
    if (!engine::Log::Enabled()) return;
    std::string line;
    (AppendPart(line, parts), ...);
    engine::Log::Write(level, line);
}

} // namespace game::toolkit
