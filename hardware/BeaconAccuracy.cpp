/*
 * Holds a distance as an integer mantissa and a count of decimals, so that rounding and comparing
 * work on decimal digits and not on binary fractions. FromDouble prints the double, reads the
 * digits back and strips trailing zeros; Rounded drops digits through DropDigits. Compare scales
 * the coarser value up and stands behind all three operators.
 */
#include "hardware/BeaconAccuracy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quav::hardware::mobile {

namespace {

constexpr int SignificantDigits = 15;
constexpr int MaxScale = 28;
constexpr double Largest = 1e9;

// The result fits int64_t up to n = 18; a zero or negative n gives 1.
int64_t PowerOfTen(int n) {
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides by 10^digits, rounding half to even.
int64_t DropDigits(int64_t value, int digits) {
    if (digits <= 0)
        return value;
    // 10^19 does not fit int64_t. A mantissa from FromDouble has about 15 digits, far below half
    // of that, so it rounds to 0.
    if (digits > 18)
        return 0;
    const bool negative = value < 0;
    const int64_t magnitude = negative ? -value : value;
    const int64_t divisor = PowerOfTen(digits);
    int64_t quotient = magnitude / divisor;
    const int64_t remainder = magnitude % divisor;
    const int64_t half = divisor / 2;
    // With one digit dropped, 25 leaves quotient 2 and remainder 5, exactly half, and stays 2
    // because 2 is even; 35 becomes 4.
    if (remainder > half || (remainder == half && quotient % 2 != 0))
        ++quotient;
    return negative ? -quotient : quotient;
}

} // namespace

std::optional<BeaconAccuracy> BeaconAccuracy::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= Largest)
        return std::nullopt;
    if (value == 0)
        return BeaconAccuracy(0, 0);
    // d.dddddddddddddde±x: the 15 significant digits and the exponent of the first one.
    char text[40];
    // 1.7 prints as 1.70000000000000e+00: mantissa 170000000000000, exponent 0, scale 14. The
    // stripping loop below brings it to 17 with scale 1.
    std::snprintf(text, sizeof text, "%.*e", SignificantDigits - 1, value);
    const bool negative = text[0] == '-';
    const char* p = text + (negative ? 1 : 0);
    int64_t mantissa = 0;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    }
    const int exponent = std::atoi(p + 1);
    int scale = SignificantDigits - 1 - exponent;
    if (scale < 0) {
        mantissa *= PowerOfTen(-scale);
        scale = 0;
    }
    // 1e-20 starts with scale 34, so six digits are dropped to reach 28.
    if (scale > MaxScale) {
        mantissa = DropDigits(mantissa, scale - MaxScale);
        scale = MaxScale;
    }
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return BeaconAccuracy(negative ? -mantissa : mantissa, scale);
}

BeaconAccuracy BeaconAccuracy::Rounded(int decimals) const {
    if (_scale <= decimals)
        return *this;
    // Trailing zeros are kept here: 1.704 to two decimals is 170 with scale 2 and prints as
    // "1.70".
    return BeaconAccuracy(DropDigits(_mantissa, _scale - decimals), decimals);
}

int BeaconAccuracy::Compare(const BeaconAccuracy& a, const BeaconAccuracy& b) {
    int64_t x = a._mantissa;
    int64_t y = b._mantissa;
    // Bring both to the larger scale; a value that overflows on the way is beyond the other one.
    for (int s = a._scale; s < b._scale; ++s) {
        // Only the value with the smaller scale is multiplied. When it leaves the int64_t range
        // the other still fits, so its sign alone decides the order.
        if (__builtin_mul_overflow(x, int64_t(10), &x))
            return a._mantissa < 0 ? -1 : 1;
    }
    for (int s = b._scale; s < a._scale; ++s) {
        if (__builtin_mul_overflow(y, int64_t(10), &y))
            return b._mantissa < 0 ? 1 : -1;
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::string BeaconAccuracy::ToString() const {
    const bool negative = _mantissa < 0;
    std::string digits = std::to_string(negative ? -_mantissa : _mantissa);
    if (_scale > 0) {
        // Zeros are added so that a digit stands before the point: mantissa 5 with scale 1 becomes
        // "05", then "0.5".
        if (digits.size() <= size_t(_scale))
            digits.insert(0, size_t(_scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - size_t(_scale), ".");
    }
    return negative ? "-" + digits : digits;
}

} // namespace quav::hardware::mobile
