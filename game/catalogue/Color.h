#pragma once
// The game's colours are the engine's: four channels in 0..1, compared with the 1e-10 rule.

#include "engine/core/Math.h"

namespace game {

using Color = engine::Color;

} // namespace game
