#pragma once

namespace Kolvar {

// Source of random integers for the game.
class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform over [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Next(int minInclusive, int maxExclusive) = 0;
};

} // namespace Kolvar
