#include "game/side/GameClock.h"

#include "engine/core/Clock.h"

namespace game {

namespace {
LocalDateTime FromEngine(const engine::LocalDateTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}
engine::LocalDateTime ToEngine(const LocalDateTime& t) {
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// Howard Hinnant's days_from_civil.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

long long LocalDateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::string LocalDateTime::ToIso() const {
    return engine::Clock::FormatIso(ToEngine(*this));
}

std::optional<LocalDateTime> LocalDateTime::FromIso(std::string_view text) {
    const auto t = engine::Clock::ParseIso(std::string(text));
    if (!t) return std::nullopt;
    return FromEngine(*t);
}

LocalDateTime GameClock::Now() {
    return FromEngine(engine::Clock::NowLocal());
}

void GameClock::Set(const LocalDateTime& at) {
    if (const auto seconds = engine::Clock::FromLocal(ToEngine(at))) engine::Clock::Set(*seconds);
}

void GameClock::UseSystemClock() {
    engine::Clock::Clear();
}

bool GameClock::IsSet() {
    return engine::Clock::IsSet();
}

} // namespace game
