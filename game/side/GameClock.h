#pragma once
// The local date and time as the game sees it, read from the engine's clock: the system's local
// clock, unless a play script (`clock`) or `--clock` set it, after which it runs on from the set
// time with the engine's real time.

#include "engine/core/Clock.h"

namespace game {

using LocalDateTime = engine::LocalDateTime;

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
