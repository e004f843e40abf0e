/*
 * Forwards each call to the engine's clock, so this class holds no time of its own.
 */
#include "game/side/GameClock.h"

namespace game {

LocalDateTime GameClock::Now() {
    return engine::Clock::NowLocal();
}

void GameClock::Set(const LocalDateTime& at) {
    // A local time that yields no seconds leaves the clock unchanged.
    if (const auto seconds = engine::Clock::FromLocal(at)) engine::Clock::Set(*seconds);
}

void GameClock::UseSystemClock() {
    engine::Clock::Clear();
}

bool GameClock::IsSet() {
    return engine::Clock::IsSet();
}

} // namespace game
