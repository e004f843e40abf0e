/*
 * Draws from one Mersenne Twister shared by all callers, so each draw shifts what the next caller
 * gets; an empty range draws nothing.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
} // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Both ends are included here, hence max - 1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

float Random::RangeFloat(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> dist(min, max);
    return dist(Generator());
}

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}
void Random::SeedRandomly() {
    Generator().seed(std::random_device{}());
}

} // namespace engine
