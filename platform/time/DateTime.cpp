/*
 * Converts between a count of ticks since 0001-01-01 00:00 and calendar fields, and builds month
 * arithmetic, zone conversion and ISO text on that. SplitDate and DateToTicks are inverses of each
 * other, and the date fields, AddMonths and the text functions go through them. Arithmetic that
 * would leave the years 1 to 9999 stops at the nearer end, while TryCreate and the parsers return
 * nullopt. The kind travels with the ticks and decides whether a conversion does anything and
 * which suffix is written.
 */
#include "platform/time/DateTime.h"

#include "platform/time/Culture.h"
#include "platform/time/DateTimeFormat.h"
#include "platform/time/IWallClock.h"
#include "platform/time/TimeZone.h"

#include <array>
#include <cstdlib>

namespace Zorva {

namespace {

// Four years have 4 * 365 + 1 days, a century 25 * 1461 - 1 because its last year is normally no
// leap year, and 400 years 4 * 36524 + 1 because the fourth century keeps that day.
constexpr int64_t DaysPer400Years = 146'097;
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;
// Entry m is the number of days before month m + 1, so month m has days[m] - days[m - 1] days:
// February 59 - 31 = 28. The thirteenth entry makes this work for December.
constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

struct DateParts {
    int Year;
    int Month;
    int Day;
    int DayOfYear;
};

// Takes whole blocks of 400, 100, 4 and 1 years off the day number. For 29 February 2024 it is
// 738944: 5 blocks of 400 leave 8459, no century, 5 blocks of four leave 1154, 3 years leave 59.
// The year is 2000 + 20 + 3 + 1, and day 59 of a leap year is 59 - 31 + 1 = 29 in February.
DateParts SplitDate(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    // The last day of a 400-year block, such as 31 December 2000, is day 146096 of it, and 146096
    // / 36524 is 4. It still belongs to the fourth century, number 3.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    // Likewise 31 December of a leap year is day 1460 of its four years, and 1460 / 365 is 4.
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    // The counts are of finished years, so y1 == 3 is a year divisible by 4, and y4 == 24 then
    // makes it a century year, which is leap only as the last of the 400: 2000 is, 1900 is not.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& days = leap ? DaysToMonth366 : DaysToMonth365;
    // Dividing by 32, more than the days of any month, gives a first guess that is never too late,
    // so the loop only has to move forward.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m])
        ++m;
    return DateParts{static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1), m,
                     static_cast<int>(n - days[m - 1] + 1), static_cast<int>(n + 1)};
}

// Needs a valid date, as the month indexes the table unchecked. The quotients add the leap days of
// the years before this one: for 2024, 2023 * 365 + 505 - 20 + 5 = 738885.
int64_t DateToTicks(int year, int month, int day) {
    const auto& days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Hour 24 and second 60 are refused, although ISO text may contain them.
bool IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// A small cursor for the fixed-width ISO reader.
struct Cursor {
    std::string_view Text;
    size_t Pos = 0;

    bool AtEnd() const { return Pos >= Text.size(); }
    // The '\0' at the end matches no digit or separator, so callers can compare without testing
    // for the end first.
    char Peek() const { return AtEnd() ? '\0' : Text[Pos]; }
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++Pos;
        return true;
    }
    // Exactly `count` digits.
    bool Digits(int count, int& out) {
        // Pos and out change only once all digits are read; after a failure the cursor stands
        // where it was.
        if (Pos + count > Text.size())
            return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            char c = Text[Pos + i];
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        Pos += count;
        return true;
    }
    // One to `max` digits.
    bool SomeDigits(int max, int& out) {
        int v = 0, n = 0;
        // Stops at max even if more digits follow: with 2, "123" gives 12 and leaves the 3 for the
        // caller's next Take to refuse.
        while (n < max && !AtEnd() && Peek() >= '0' && Peek() <= '9') {
            v = v * 10 + (Peek() - '0');
            ++Pos;
            ++n;
        }
        out = v;
        return n > 0;
    }
};

std::string_view Trim(std::string_view s) {
    auto white = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && white(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && white(s.back()))
        s.remove_suffix(1);
    return s;
}

// Fills from the right with zeros in front: 7 in width 2 is "07". The value must not be negative,
// and the width must not exceed the 8 characters of buf.
void AppendDigits(std::string& out, int value, int width) {
    char buf[8];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<size_t>(width));
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // A date or time that does not exist leaves _ticks at its initial value without any sign of
    // it; TryCreate is the form that tells.
    if (auto value = TryCreate(year, month, day, hour, minute, second, millisecond, kind))
        _ticks = value->_ticks;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond))
        return std::nullopt;
    int64_t ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow(const IWallClock& clock) {
    return SpecifyKind(clock.UtcNow(), DateTimeKind::Utc);
}

// The zone comes from the clock passed in, not from TimeZone::Device(), which ToLocalTime without
// a zone uses.
DateTime DateTime::Now(const IWallClock& clock) {
    return TimeZone::FindByIdOrUtc(clock.TimeZoneName()).FromUtc(clock.UtcNow().Ticks());
}

DateTime DateTime::Today(const IWallClock& clock) {
    return Now(clock).Date();
}
DateTime DateTime::UtcNow() {
    return UtcNow(*IWallClock::Device());
}
DateTime DateTime::Now() {
    return Now(*IWallClock::Device());
}
DateTime DateTime::Today() {
    return Today(*IWallClock::Device());
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    const auto& days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

int DateTime::Year() const {
    return SplitDate(_ticks).Year;
}
int DateTime::Month() const {
    return SplitDate(_ticks).Month;
}
int DateTime::Day() const {
    return SplitDate(_ticks).Day;
}
int DateTime::DayOfYear() const {
    return SplitDate(_ticks).DayOfYear;
}

Zorva::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Zorva::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // _ticks is within 0 .. MaxTicks, so neither bound below can overflow.
    if (ticks > MaxTicks - _ticks)
        return DateTime(MaxTicks, _kind);
    if (ticks < -_ticks)
        return DateTime(0, _kind);
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    DateParts d = SplitDate(_ticks);
    // Months counted from year 0, so the first valid index is 12. 31 January 2024 plus one month
    // is 24289: year 2024, rest 1, February.
    int64_t index = static_cast<int64_t>(d.Year) * 12 + (d.Month - 1) + months;
    if (index < 12)
        return DateTime(0, _kind);
    if (index >= 10000 * 12)
        return DateTime(MaxTicks, _kind);
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    // A day the new month lacks becomes its last day, 31 January giving 29 February in 2024. Two
    // steps of one month can therefore differ from one step of two.
    int day = std::min(d.Day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within an int; a step this long leaves the range from any date.
    if (years > 10000 || years < -10000)
        return DateTime(years > 0 ? MaxTicks : 0, _kind);
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    return ToLocalTime(TimeZone::Device());
}

DateTime DateTime::ToLocalTime(const TimeZone& zone) const {
    // A Local time is returned as it is, whatever zone is passed. A time that is neither Local nor
    // Utc is read as UTC here, but as the zone's wall time in ToUniversalTime.
    if (_kind == DateTimeKind::Local)
        return *this;
    return zone.FromUtc(_ticks);
}

DateTime DateTime::ToUniversalTime() const {
    return ToUniversalTime(TimeZone::Device());
}

DateTime DateTime::ToUniversalTime(const TimeZone& zone) const {
    if (_kind == DateTimeKind::Utc)
        return *this;
    return zone.ToUtc(_ticks);
}

std::string DateTime::ToIsoString() const {
    DateParts d = SplitDate(_ticks);
    std::string out;
    // The longest text: 19 characters up to the seconds, 8 for the fraction, 6 for the offset.
    out.reserve(33);
    AppendDigits(out, d.Year, 4);
    out += '-';
    AppendDigits(out, d.Month, 2);
    out += '-';
    AppendDigits(out, d.Day, 2);
    out += 'T';
    AppendDigits(out, Hour(), 2);
    out += ':';
    AppendDigits(out, Minute(), 2);
    out += ':';
    AppendDigits(out, Second(), 2);
    int fraction = FractionTicks();
    if (fraction != 0) {
        int digits = 7;
        // Drops zeros at the end but keeps those in front through the width: 50,000 ticks end as 5
        // with 3 digits, ".005".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out += '.';
        AppendDigits(out, fraction, digits);
    }
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        // Seconds of an offset are cut off; TryParseIso compares offsets cut the same way, so this
        // text reads back as the same wall time.
        int64_t offsetMinutes = TimeZone::Device().GetUtcOffsetTicks(*this) / TimeSpan::TicksPerMinute;
        out += offsetMinutes < 0 ? '-' : '+';
        int64_t a = std::llabs(offsetMinutes);
        AppendDigits(out, static_cast<int>(a / 60), 2);
        out += ':';
        AppendDigits(out, static_cast<int>(a % 60), 2);
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    Cursor c{Trim(text)};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!c.Digits(4, year) || !c.Take('-') || !c.Digits(2, month) || !c.Take('-') || !c.Digits(2, day))
        return std::nullopt;
    // Checked before DateToTicks, which uses the month as an index.
    if (!IsValid(year, month, day, 0, 0, 0, 0))
        return std::nullopt;
    int64_t ticks = DateToTicks(year, month, day);
    if (c.AtEnd())
        return DateTime(ticks);

    if (!c.Take('T') && !c.Take(' ') && !c.Take('t'))
        return std::nullopt;
    if (!c.Digits(2, hour) || !c.Take(':') || !c.Digits(2, minute))
        return std::nullopt;
    if (c.Take(':') && !c.Digits(2, second))
        return std::nullopt;
    if (!IsValid(year, month, day, hour, minute, second, 0))
        return std::nullopt;
    ticks +=
        hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;

    // Seven digits make the ticks, shorter fractions are filled with zeros, and the eighth digit
    // rounds: ".5" is 5,000,000 ticks, ".12345678" is 1,234,568. Later digits are read and
    // ignored.
    if (c.Peek() == '.' || c.Peek() == ',') {
        ++c.Pos;
        int64_t fraction = 0;
        int digits = 0;
        bool roundUp = false;
        while (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9') {
            if (digits < 7)
                fraction = fraction * 10 + (c.Peek() - '0');
            else if (digits == 7)
                roundUp = c.Peek() >= '5';
            ++digits;
            ++c.Pos;
        }
        if (digits == 0)
            return std::nullopt;
        for (int i = digits; i < 7; ++i)
            fraction *= 10;
        ticks += fraction + (roundUp ? 1 : 0);
    }

    if (c.AtEnd())
        return DateTime(ticks);
    if (c.Take('Z') || c.Take('z')) {
        if (!c.AtEnd())
            return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    char sign = c.Peek();
    if (sign != '+' && sign != '-')
        return std::nullopt;
    ++c.Pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!c.Digits(2, offsetHours))
        return std::nullopt;
    // Accepts "+02:00", "+0200" and "+02".
    if (c.Take(':')) {
        if (!c.Digits(2, offsetMinutes))
            return std::nullopt;
    } else if (!c.AtEnd() && !c.Digits(2, offsetMinutes)) {
        return std::nullopt;
    }
    if (!c.AtEnd() || offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 14 * 60)
        return std::nullopt;
    // A positive offset is ahead of UTC and is subtracted below: 12:00+02:00 is 10:00 UTC.
    int64_t offset = (offsetHours * 60 + offsetMinutes) * TimeSpan::TicksPerMinute * (sign == '+' ? 1 : -1);
    // The device zone's own offset at that wall time, as ToIsoString writes it (whole minutes):
    // the wall time itself, exactly. Converting through UTC would move it by the seconds of a
    // local mean time offset, or fail just inside the ends of the range.
    const TimeZone device = TimeZone::Device();
    const DateTime wall(ticks, DateTimeKind::Local);
    if (!device.IsInvalidTime(wall) &&
        device.GetUtcOffsetTicks(wall) / TimeSpan::TicksPerMinute * TimeSpan::TicksPerMinute == offset)
        return wall;
    int64_t utc = ticks - offset;
    // Near the ends the offset can lead out of the range: 0001-01-01T00:00+01:00 lies before tick
    // 0.
    if (utc < 0 || utc > MaxTicks)
        return std::nullopt;
    return device.FromUtc(utc);
}

// Tries ISO first, then month/day/year with an optional time, as in "7/4/2024 3:05 PM". A time
// without AM or PM is read on the 24-hour clock.
std::optional<DateTime> DateTime::TryParseInvariant(std::string_view text) {
    if (auto iso = TryParseIso(text))
        return iso;
    Cursor c{Trim(text)};
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!c.SomeDigits(2, month) || !c.Take('/') || !c.SomeDigits(2, day) || !c.Take('/') ||
        !c.Digits(4, year))
        return std::nullopt;
    if (!IsValid(year, month, day, 0, 0, 0, 0))
        return std::nullopt;
    if (c.AtEnd())
        return DateTime(year, month, day);
    if (!c.Take(' '))
        return std::nullopt;
    while (c.Take(' ')) {
    }
    if (!c.SomeDigits(2, hour) || !c.Take(':') || !c.Digits(2, minute))
        return std::nullopt;
    if (c.Take(':') && !c.Digits(2, second))
        return std::nullopt;
    while (c.Take(' ')) {
    }
    if (!c.AtEnd()) {
        std::string_view rest = c.Text.substr(c.Pos);
        bool am = rest == "AM" || rest == "am";
        bool pm = rest == "PM" || rest == "pm";
        if ((!am && !pm) || hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12, 3
        // PM is 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return TryCreate(year, month, day, hour, minute, second);
}

std::string DateTime::ToString(std::string_view pattern, const Culture& culture) const {
    return DateTimeFormat::Format(*this, pattern, culture);
}

// The text can change with Culture::SetCurrent; ToIsoString does not depend on the culture.
std::string DateTime::ToString(std::string_view pattern) const {
    return DateTimeFormat::Format(*this, pattern, Culture::Current());
}

} // namespace Zorva
