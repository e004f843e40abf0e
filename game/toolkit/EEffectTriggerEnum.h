#pragma once
// How a tool meets a target: the target's condition is stepped once on touching, at every physics
// step while the tool stays, or at every physics step in which the finger moved on it.

#include <cstdint>

namespace game {

enum class EEffectTriggerEnum : std::int32_t {
    OnTouchEnter = 0,
    OnTouchStay = 1,
    OnRub = 2,
};

} // namespace game
