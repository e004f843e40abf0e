#pragma once
// The local date and time the game sees. Normally the system clock; a play script or `--clock`
// can set it, after which it runs on from that moment with the engine's real time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    bool operator==(const LocalDateTime&) const = default;
    /// Days since 1970-01-01 of this calendar date (negative before it).
    long long DayNumber() const;
    /// "YYYY-MM-DDTHH:MM:SS", the same text on every device and in every language.
    std::string ToIso() const;
    /// Reads the text ToIso writes; nothing when it is not a real date and time (30 February too).
    static std::optional<LocalDateTime> FromIso(std::string_view text);
};

class Clock {
public:
    /// Seconds since the epoch of the local time now.
    static std::int64_t Now();
    static LocalDateTime NowLocal();
    /// From now on the game sees `epochSeconds` (advancing with real time).
    static void Set(std::int64_t epochSeconds);
    /// Back to the system clock.
    static void Clear();
    static bool IsSet();

    static LocalDateTime ToLocal(std::int64_t epochSeconds);
    static std::optional<std::int64_t> FromLocal(const LocalDateTime& t);
    /// "YYYY-MM-DDTHH:MM:SS"
    static std::string FormatIso(const LocalDateTime& t);
    /// Reads "YYYY-MM-DDTHH:MM:SS"; nothing when the text is not such a date or names no real day.
    static std::optional<LocalDateTime> ParseIso(const std::string& text);
};

} // namespace engine
