#pragma once

#include "platform/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

class Culture;
class IWallClock;
class TimeZone;

// Numbered from zero; the days start on Sunday, as Culture's day names do.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in ticks of 100 ns since 0001-01-01T00:00:00, with a kind. A Local
// value holds the wall time of the device's time zone (the zone of the device clock,
// IWallClock::Device()). Comparisons and equality look at the ticks only, not the kind.
//
// Arithmetic never fails and never overflows: a result that would leave the range
// 0001-01-01 .. 9999-12-31 saturates at MinValue or MaxValue, keeping the kind. That holds for
// any tick count or time span (INT64_MIN and INT64_MAX included), any month or year count, and
// fractional days, hours, ... (rounded to the tick; NaN adds nothing, infinities saturate).
// The difference of two date-times always fits a TimeSpan.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    // MinValue, unspecified.
    constexpr DateTime() = default;
    // Ticks outside the range are clamped.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), _kind(kind) {}
    // An invalid combination (month 13, 30 February, hour 24, ...) gives MinValue; use TryCreate
    // to tell.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // From the clock: UtcNow is Utc; Now is the wall time in the clock's zone (Local); Today is
    // Now at midnight (Local). The overloads without a clock use IWallClock::Device().
    static DateTime UtcNow(const IWallClock& clock);
    static DateTime Now(const IWallClock& clock);
    static DateTime Today(const IWallClock& clock);
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value._ticks, kind);
    }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // The ticks within the second (0 .. 9 999 999).
    int FractionTicks() const { return static_cast<int>(_ticks % TimeSpan::TicksPerSecond); }
    Zorva::DayOfWeek DayOfWeek() const;
    // 1 .. 366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // Fractions are rounded to the nearest tick.
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    // The day is clamped to the length of the target month: 31 January + 1 month is 28 or
    // 29 February, 29 February + 1 year is 28 February.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // A Local value is returned as it is by ToLocalTime, a Utc one by ToUniversalTime;
    // an Unspecified value counts as UTC for ToLocalTime and as local for ToUniversalTime.
    // Without a zone the device clock's zone is used.
    DateTime ToLocalTime() const;
    DateTime ToLocalTime(const TimeZone& zone) const;
    DateTime ToUniversalTime() const;
    DateTime ToUniversalTime(const TimeZone& zone) const;

    // ISO 8601 as the JSON layer writes it: "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", the fraction only
    // when not zero and without trailing zeros; K is "" (Unspecified), "Z" (Utc) or the device
    // zone's offset at that time in whole minutes such as "+01:00" (Local).
    std::string ToIsoString() const;
    // Reads "yyyy-MM-dd" with an optional time "THH:mm[:ss[.f…]]" ('T' or one blank), then an
    // optional zone: "Z" gives Utc; an offset (+HH:mm, +HHmm, +HH) gives the same instant as
    // Local wall time of the device zone; no zone gives Unspecified. Fractions beyond 7 digits are
    // rounded to the tick. Surrounding white space is allowed; anything else fails.
    // What ToIsoString writes reads back to the same ticks and kind: an offset that is the device
    // zone's own at that wall time (to the minute) gives the wall time as written, so that local
    // mean time offsets with seconds (before standard zones) and Local values near the ends of the
    // range survive. Only a Local wall time the zone skipped (IsInvalidTime) reads back as the
    // instant its text names.
    static std::optional<DateTime> TryParseIso(std::string_view text);
    // Culture-free reading used for JSON: TryParseIso, then the invariant "M/d/yyyy[ h:mm[:ss][ AM|PM]]".
    static std::optional<DateTime> TryParseInvariant(std::string_view text);

    // A custom or standard pattern ("M/d/yyyy", "h:mm tt", "d", ...) under a culture;
    // without one, the current culture.
    std::string ToString(std::string_view pattern, const Culture& culture) const;
    std::string ToString(std::string_view pattern) const;

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Zorva
