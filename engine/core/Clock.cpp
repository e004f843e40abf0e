/*
 * Answers what time it is and converts between epoch seconds, local calendar fields and ISO text.
 * One process-wide state decides whether Now reads the system clock or a set moment that advances
 * with Time::RealTime. LocalDateTime's text methods forward to Clock, so the format and its checks
 * live in one place.
 */
#include "engine/core/Clock.h"

#include "engine/core/Time.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
struct ClockState {
    bool set = false;
    std::int64_t base = 0;
    double realAtSet = 0;
};
ClockState state;
} // namespace

namespace {
// Howard Hinnant's days_from_civil.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March so that the leap day falls last. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

long long LocalDateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::string LocalDateTime::ToIso() const {
    return Clock::FormatIso(*this);
}

std::optional<LocalDateTime> LocalDateTime::FromIso(std::string_view text) {
    return Clock::ParseIso(std::string(text));
}

std::int64_t Clock::Now() {
    // The elapsed part drops its fraction: set to 1000 at real time 5.0, the clock reads 1002 at
    // 7.9.
    if (state.set) return state.base + static_cast<std::int64_t>(Time::RealTime() - state.realAtSet);
    return static_cast<std::int64_t>(std::time(nullptr));
}

LocalDateTime Clock::NowLocal() {
    return ToLocal(Now());
}

void Clock::Set(std::int64_t epochSeconds) {
    state.set = true;
    state.base = epochSeconds;
    state.realAtSet = Time::RealTime();
}

void Clock::Clear() {
    state = ClockState{};
}
bool Clock::IsSet() {
    return state.set;
}

LocalDateTime Clock::ToLocal(std::int64_t epochSeconds) {
    const auto t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<std::int64_t> Clock::FromLocal(const LocalDateTime& lt) {
    std::tm tm{};
    tm.tm_year = lt.year - 1900;
    tm.tm_mon = lt.month - 1;
    tm.tm_mday = lt.day;
    tm.tm_hour = lt.hour;
    tm.tm_min = lt.minute;
    tm.tm_sec = lt.second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime normalises the fields in place, so 30 February comes back as a day in March and is
    // refused here.
    if (tm.tm_mday != lt.day || tm.tm_mon != lt.month - 1 || tm.tm_year != lt.year - 1900)
        return std::nullopt;
    return static_cast<std::int64_t>(t);
}

std::string Clock::FormatIso(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<LocalDateTime> Clock::ParseIso(const std::string& text) {
    LocalDateTime t;
    char tail = 0;
    // Six conversions must succeed and the seventh must not: a short field padded with a stray
    // last character still has 19 characters, but fills `tail`.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                                         &t.hour, &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    // A day that does not exist (February 30th) does not survive the round trip.
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    // timegm works in UTC, so the device's time zone has no say in which dates are accepted.
    if (timegm(&tm) == static_cast<std::time_t>(-1) || tm.tm_mday != t.day || tm.tm_mon != t.month - 1)
        return std::nullopt;
    return t;
}

} // namespace engine
