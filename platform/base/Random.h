#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace Zorva {

// Source of random numbers. Next(min, max) is uniform over [min, max); Next(n, n) returns n.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual int Next(int minInclusive, int maxExclusive) = 0;
    virtual double NextDouble() = 0; // uniform over [0, 1)
};

class Random : public IRandom {
public:
    explicit Random(uint64_t seed) : _engine(seed) {}
    // Seeded from the system's entropy source.
    static std::unique_ptr<Random> FromEntropy();

    int Next(int minInclusive, int maxExclusive) override;
    double NextDouble() override;

private:
    std::mt19937_64 _engine;
};

} // namespace Zorva
