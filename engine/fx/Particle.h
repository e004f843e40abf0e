#pragma once
// One live particle, as the renderer draws it: a sprite centred on `position`, `size` wide and high,
// turned by `rotation`, tinted by `color`. Everything is in world units (108 canvas units each).

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace engine {

struct Particle {
    Vec2 position;  ///< world units
    Vec2 velocity;  ///< world units per second
    float size = 0; ///< world units, current
    float startSize = 0;
    float rotation = 0; ///< degrees, counter-clockwise
    float rotationSpeed = 0;
    Color color; ///< current: start colour times the colour over life
    Color startColor;
    float age = 0;
    float lifetime = 1;
    /// The picture ("fx/art/sparkle.svg"); points into the loaded effect file, which lives as long
    /// as the ParticleEffect that emitted the particle. Null draws a plain round dot.
    const std::string* sprite = nullptr;
    std::uint16_t emitter = 0; ///< index among the effect's emitters (sub-effects included)
};

} // namespace engine
