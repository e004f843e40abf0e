#pragma once
// The engine's one random generator. A seed (`--seed N`) makes every draw repeatable.

#include <cstdint>

namespace engine {

class Random {
public:
    /// A uniform integer in [min, max); `min` when the range is empty.
    static int Range(int min, int max);
    /// A uniform float in [min, max].
    static float RangeFloat(float min, float max);
    static void Seed(std::uint64_t seed);
    /// Seeds from the system's entropy source (the default at start-up).
    static void SeedRandomly();
};

} // namespace engine
