#pragma once

#include "game/rules/IRandom.h"

#include <cstdint>
#include <random>

namespace Kolvar {

// The default generator: a Mersenne twister with a given seed, so a seed replays a game.
class Random : public IRandom {
public:
    explicit Random(std::uint32_t seed) : engine(seed) {}

    int Next(int minInclusive, int maxExclusive) override;

private:
    std::mt19937 engine;
};

} // namespace Kolvar
