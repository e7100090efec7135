/*
 * Converts fractional days, hours and smaller units to ticks; each factory only picks the unit
 * size, and FromUnits does the rounding and the range checks.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace Zorva {

namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // NaN gives zero; out-of-range values saturate instead of overflowing.
    if (std::isnan(ticks))
        return TimeSpan();
    // 2^63 is exact as a double while the largest int64_t is not, hence >= at the top and < at the
    // bottom. FromDays(20'000'000) is 1.728e19 ticks, past 9.22e18, so it gives MaxValue.
    constexpr double TwoToThe63 = 9223372036854775808.0;
    if (ticks < -TwoToThe63)
        return TimeSpan::MinValue();
    if (ticks >= TwoToThe63)
        return TimeSpan::MaxValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

} // namespace Zorva
