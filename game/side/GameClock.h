#pragma once
// The local date and time as the game sees it, read from the engine's clock: the system's local
// clock, unless a play script (`clock`) or `--clock` set it, after which it runs on from the set
// time with the engine's real time.

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalDateTime {
    int year = 1970;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
    /// Days since 1970-01-01 of this calendar date (negative before it).
    long long DayNumber() const;
    /// "YYYY-MM-DDTHH:MM:SS", the same text on every device and in every language.
    std::string ToIso() const;
    /// Reads the text ToIso writes; nothing when it is not a real date and time (30 February too).
    static std::optional<LocalDateTime> FromIso(std::string_view text);
};

class GameClock {
public:
    static LocalDateTime Now();
    /// From now on the game sees `at`, running on with real time.
    static void Set(const LocalDateTime& at);
    /// Back to the system's local clock.
    static void UseSystemClock();
    static bool IsSet();
};

} // namespace game
