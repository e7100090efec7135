/*
 * Draws uniform integers and doubles from one Mersenne Twister engine, so each draw moves the
 * sequence that later draws continue.
 */
#include "platform/base/Random.h"

namespace Zorva {

std::unique_ptr<Random> Random::FromEntropy() {
    std::random_device device;
    uint64_t seed = (uint64_t(device()) << 32) ^ device();
    return std::make_unique<Random>(seed);
}

int Random::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both its ends, hence the 1 taken off: Next(0, 6) gives 0 to 5.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(_engine);
}

double Random::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
}

} // namespace Zorva
