#pragma once
// The verdict of a target that must be left after the right amount of work.

#include <cstdint>

namespace game {

enum class ETargetDoneGood : std::int32_t {
    UnderDone = 0,
    DoneGood = 1,
    OverDone = 2,
};

} // namespace game
