/*
 * Draws integers from a half-open range using the seeded engine.
 */
#include "game/rules/Random.h"

namespace Kolvar {

int Random::Next(int minInclusive, int maxExclusive) {
    // An empty range consumes no random number.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

} // namespace Kolvar
