#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace Zorva {

// A length of time in ticks of 100 ns.
//
// Arithmetic never overflows: a result past the range of 64-bit ticks (about ±29,000 years)
// saturates at MinValue or MaxValue. That holds for +, - and negation (-MinValue is MaxValue),
// for the hours/minutes/seconds constructor and for the From... factories, where NaN gives zero.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // The exact sum, saturated: it is out of range only when the whole length is.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(Saturate(Wide(hours) * TicksPerHour + Wide(minutes) * TicksPerMinute +
                          Wide(seconds) * TicksPerSecond)) {}

    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<int64_t>::min()); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }

    // Fractions are rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return _ticks; }
    // Whole parts, truncated toward zero (-90 minutes is -1 hour and -30 minutes).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(SaturatingSubtract(0, _ticks)); }
    constexpr TimeSpan operator+(TimeSpan other) const {
        return TimeSpan(SaturatingAdd(_ticks, other._ticks));
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        return TimeSpan(SaturatingSubtract(_ticks, other._ticks));
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Tick arithmetic that saturates instead of overflowing.
    static constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
        int64_t result = 0;
        if (__builtin_add_overflow(a, b, &result))
            return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        return result;
    }
    static constexpr int64_t SaturatingSubtract(int64_t a, int64_t b) {
        int64_t result = 0;
        if (__builtin_sub_overflow(a, b, &result))
            return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        return result;
    }

private:
    __extension__ using Wide = __int128;
    static constexpr int64_t Saturate(Wide ticks) {
        if (ticks > std::numeric_limits<int64_t>::max())
            return std::numeric_limits<int64_t>::max();
        if (ticks < std::numeric_limits<int64_t>::min())
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(ticks);
    }

    int64_t _ticks = 0;
};

} // namespace Zorva
