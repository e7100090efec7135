#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quav::hardware::mobile {

// A beacon's accuracy as an exact decimal number (mantissa × 10^-scale), for the closest-beacon
// comparison: a double becomes its decimal of 15 significant digits (trailing zeros dropped), is
// rounded half to even on those exact digits, and compares and prints as the decimal it is.
class BeaconAccuracy {
public:
    // Nothing for a value that is not finite or is too large for the comparison (a billion metres).
    static std::optional<BeaconAccuracy> FromDouble(double value);
    static BeaconAccuracy FromParts(int64_t mantissa, int scale) { return BeaconAccuracy(mantissa, scale); }

    // Half to even, to at most `decimals` digits after the point; a value with fewer digits keeps them.
    BeaconAccuracy Rounded(int decimals) const;

    int64_t Mantissa() const { return _mantissa; }
    int Scale() const { return _scale; }

    // "2", "1.70", "-0.5" (invariant: a point, no group separators).
    std::string ToString() const;

    // Numeric comparison (1.70 equals 1.7).
    friend bool operator<(const BeaconAccuracy& a, const BeaconAccuracy& b) { return Compare(a, b) < 0; }
    friend bool operator>(const BeaconAccuracy& a, const BeaconAccuracy& b) { return Compare(a, b) > 0; }
    friend bool operator==(const BeaconAccuracy& a, const BeaconAccuracy& b) { return Compare(a, b) == 0; }

private:
    BeaconAccuracy(int64_t mantissa, int scale) : _mantissa(mantissa), _scale(scale) {}
    static int Compare(const BeaconAccuracy& a, const BeaconAccuracy& b);

    int64_t _mantissa = 0;
    int _scale = 0;
};

} // namespace quav::hardware::mobile
