/*
 * Pins down the date-time and time-span types: calendar parts, arithmetic, ISO and invariant text,
 * clocks and zone conversion. Values are counted in ticks with a kind beside them, and equality
 * ignores the kind, so tests that care about it check it separately. Where a result depends on the
 * zone, a guard or an explicit zone sets it before the value is written or read. Arithmetic is
 * expected to stop at the ends of the range instead of wrapping, while unreadable text gives an
 * empty result.
 */
#include "DeviceClockGuard.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeZone.h"

#include <gtest/gtest.h>
#include <limits>

namespace Zorva {
namespace {

TEST(DateTimeTest, PartsOfADate) {
    // A leap day, so the day of the year crosses the end of January: 31 + 29 = 60.
    DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    // The three-part TimeSpan takes hours, minutes and seconds, so the 250 milliseconds are added
    // as ticks.
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(13, 45, 30) + TimeSpan(250 * TimeSpan::TicksPerMillisecond));
    // The Unix epoch in ticks since 0001-01-01.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // The first and last years of the range are included, since the calendar arithmetic has its
    // edges there.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2025, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Year(), 9999);
}

// TryCreate reports impossible parts with an empty result, but the constructor has no such way and
// yields MinValue for 30 February. Code that must tell a bad date from the earliest one therefore
// needs TryCreate. Century years are leap years only when divisible by 400, hence 2000 but not
// 1900 or 2100.
TEST(DateTimeTest, InvalidPartsGiveNoValue) {
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2025, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(2025, 4, 31));
    EXPECT_FALSE(DateTime::TryCreate(2025, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29));
    EXPECT_EQ(DateTime(2025, 2, 30), DateTime::MinValue());
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 2), 28);
    // A month that does not exist has zero days, so no day number can be valid in it.
    EXPECT_EQ(DateTime::DaysInMonth(2025, 13), 0);
}

// The month moves first and the day is then cut to the length of the new month, with the time
// kept. From 31 January one month leads to 28 February in 2025 and to the 29th in 2024. Going back
// 13 months from January 2025 crosses two year ends and reaches December 2023.
TEST(DateTimeTest, AddingMonthsAndYearsClampsTheDay) {
    struct Case {
        DateTime From;
        int Months;
        DateTime Expected;
    };
    const Case cases[] = {
        {DateTime(2024, 2, 29, 8, 15), 12, DateTime(2025, 2, 28, 8, 15)}, // 29 February + 1 year
        {DateTime(2024, 2, 29), 48, DateTime(2028, 2, 29)},
        {DateTime(2024, 2, 29), -12, DateTime(2023, 2, 28)},
        {DateTime(2025, 1, 31), 1, DateTime(2025, 2, 28)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2025, 3, 31), -1, DateTime(2025, 2, 28)},
        {DateTime(2025, 12, 15), 1, DateTime(2026, 1, 15)},
        {DateTime(2025, 1, 15), -13, DateTime(2023, 12, 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.From.AddMonths(c.Months), c.Expected) << c.From.ToIsoString() << " + " << c.Months;
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
    // Checked apart from the value, because equality would not notice a lost kind.
    EXPECT_EQ(DateTime(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc).AddYears(1).Kind(), DateTimeKind::Utc);
    // Out of range saturates.
    EXPECT_EQ(DateTime(9999, 6, 1).AddYears(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1, 6, 1).AddMonths(-12), DateTime::MinValue());
}

TEST(DateTimeTest, AddingTime) {
    DateTime d(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(d.AddSeconds(1), DateTime(2025, 1, 1));
    // One and a half days are 36 hours: 24 lead to 23:59:59 on 1 January, the other 12 to 11:59:59
    // on the 2nd.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2025, 1, 2, 11, 59, 59));
    EXPECT_EQ(DateTime(2025, 3, 1).AddDays(-1), DateTime(2025, 2, 28));
    // A tick is 100 nanoseconds, so this fraction of a second is exactly one tick and must not be
    // rounded away.
    EXPECT_EQ(DateTime(2025, 3, 1).AddSeconds(0.0000001).Ticks() - DateTime(2025, 3, 1).Ticks(), 1);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ((DateTime(2025, 3, 2) - DateTime(2025, 2, 28)).Days(), 2);
    EXPECT_DOUBLE_EQ((DateTime(2025, 3, 1, 12, 0, 0) - DateTime(2025, 3, 1)).TotalHours(), 12.0);
}

// Every way of adding time saturates at the ends of the range and keeps the kind; none
// overflows (the sanitizer build would stop on signed overflow).
TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
    constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();
    constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();
    // Both limits are given the UTC kind, so that the operations starting from them can be held to
    // the same kind check as those starting from the middle.
    const DateTime max = DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc);
    const DateTime min = DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Utc);
    const DateTime mid(2025, 3, 5, 14, 30, 0, 0, DateTimeKind::Utc);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* What;
        DateTime Result;
        DateTime Expected;
    };
    // The cases reach two different limits. INT64_MAX ticks would overflow the integer, whereas
    // 4e6 days fit into 64 bits, at about 3.5e18 ticks, but pass the year 9999. Infinity saturates
    // in its direction, and NaN leaves the value unchanged. One day after 9999-12-31 gives the
    // very last tick, not midnight of that day.
    const Case cases[] = {
        {"mid + INT64_MIN ticks", mid.AddTicks(Min64), min},
        {"mid + INT64_MAX ticks", mid.AddTicks(Max64), max},
        {"min + INT64_MIN ticks", min.AddTicks(Min64), min},
        {"max + INT64_MAX ticks", max.AddTicks(Max64), max},
        {"max + INT64_MIN ticks", max.AddTicks(Min64), min},
        {"min + MaxTicks", min.AddTicks(DateTime::MaxTicks), max},
        {"max - MaxTicks", max.AddTicks(-DateTime::MaxTicks), min},
        {"max + 1 tick", max.AddTicks(1), max},
        {"min - 1 tick", min.AddTicks(-1), min},
        {"mid + TimeSpan::MaxValue", mid + TimeSpan::MaxValue(), max},
        {"mid + TimeSpan::MinValue", mid + TimeSpan::MinValue(), min},
        {"mid - TimeSpan::MinValue", mid - TimeSpan::MinValue(), max},
        {"mid - TimeSpan::MaxValue", mid - TimeSpan::MaxValue(), min},
        {"mid + 1e300 days", mid.AddDays(1e300), max},
        {"mid - 1e300 days", mid.AddDays(-1e300), min},
        {"mid + inf hours", mid.AddHours(inf), max},
        {"mid - inf seconds", mid.AddSeconds(-inf), min},
        {"mid + NaN days", mid.AddDays(nan), mid},
        {"mid + 4e6 days", mid.AddDays(4e6), max},
        {"mid + INT_MAX months", mid.AddMonths(std::numeric_limits<int>::max()), max},
        {"mid + INT_MIN months", mid.AddMonths(std::numeric_limits<int>::min()), min},
        {"mid + INT_MAX years", mid.AddYears(std::numeric_limits<int>::max()), max},
        {"mid + INT_MIN years", mid.AddYears(std::numeric_limits<int>::min()), min},
        {"max + 1 month", max.AddMonths(1), max},
        {"min - 1 month", min.AddMonths(-1), min},
        {"9999-12-31 + 1 day", DateTime(9999, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc).AddDays(1), max},
    };
    for (const auto& c : cases) {
        // Compares the tick counts themselves, then the kind, which must survive saturation too.
        EXPECT_EQ(c.Result.Ticks(), c.Expected.Ticks()) << c.What << " gave " << c.Result.ToIsoString();
        EXPECT_EQ(c.Result.Kind(), DateTimeKind::Utc) << c.What;
    }
    // The difference of any two date-times fits.
    EXPECT_EQ((max - min).Ticks(), DateTime::MaxTicks);
    // The whole range counted backwards is negative but equally large, so a difference needs no
    // saturation.
    EXPECT_EQ((min - max).Ticks(), -DateTime::MaxTicks);
}

TEST(TimeSpanTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
    constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();
    constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();
    // The single-argument constructor takes ticks, so this is the smallest possible step.
    const TimeSpan max = TimeSpan::MaxValue(), min = TimeSpan::MinValue(), one(1);
    constexpr int IntMax = std::numeric_limits<int>::max(), IntMin = std::numeric_limits<int>::min();
    struct Case {
        const char* What;
        TimeSpan Result;
        int64_t Expected;
    };
    // The integer range has one more negative value than positive ones. The negation of MinValue
    // therefore does not fit and becomes MaxValue, while -MaxValue fits exactly and MaxValue +
    // MinValue is -1. 2^63 ticks are one more than the largest value, so they saturate. NaN gives
    // zero ticks here.
    const Case cases[] = {
        {"-MinValue", -min, Max64},
        {"-MaxValue", -max, -Max64},
        {"MaxValue + 1", max + one, Max64},
        {"MinValue - 1", min - one, Min64},
        {"MinValue + MinValue", min + min, Min64},
        {"MaxValue - MinValue", max - min, Max64},
        {"MinValue - MaxValue", min - max, Min64},
        {"0 - MinValue", TimeSpan() - min, Max64},
        {"MaxValue + MinValue", max + min, -1},
        {"INT_MAX hours", TimeSpan(IntMax, 0, 0), Max64},
        {"INT_MIN hours", TimeSpan(IntMin, 0, 0), Min64},
        {"INT_MAX hours, minutes and seconds", TimeSpan(IntMax, IntMax, IntMax), Max64},
        {"INT_MIN hours and INT_MAX seconds", TimeSpan(IntMin, 0, IntMax), Min64},
        // Past the range in hours, back within it with the minutes: the exact sum counts.
        {"2562048 hours less 13000000 minutes", TimeSpan(2'562'048, -13'000'000, 0),
         2'562'048 * TimeSpan::TicksPerHour - 13'000'000 * TimeSpan::TicksPerMinute},
        {"-2562048 hours and 13000000 minutes", TimeSpan(-2'562'048, 13'000'000, 0),
         -2'562'048 * TimeSpan::TicksPerHour + 13'000'000 * TimeSpan::TicksPerMinute},
        {"1e300 days", TimeSpan::FromDays(1e300), Max64},
        {"-1e300 ms", TimeSpan::FromMilliseconds(-1e300), Min64},
        {"2^63 ticks as seconds", TimeSpan::FromSeconds(922337203685.4775808), Max64},
        {"NaN minutes", TimeSpan::FromMinutes(std::numeric_limits<double>::quiet_NaN()), 0},
        {"1.5 hours", TimeSpan::FromHours(1.5), 90 * TimeSpan::TicksPerMinute},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Result.Ticks(), c.Expected) << c.What;
    // Signed overflow is not allowed in a constant expression, so this would fail to compile if
    // the negation overflowed before it was limited.
    static_assert((-TimeSpan::MinValue()).Ticks() == std::numeric_limits<int64_t>::max());
}

// The same ticks are equal whether they are marked UTC or local, even where these are different
// instants. Values of different kinds have to be converted before a comparison can say which came
// first.
TEST(DateTimeTest, ComparisonsLookAtTicksOnly) {
    DateTime utc(2025, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc);
    DateTime local(2025, 3, 5, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(DateTime(2025, 3, 5), DateTime(2025, 3, 5, 0, 0, 1));
    EXPECT_GT(DateTime::MaxValue(), DateTime(2025, 1, 1));
    EXPECT_EQ(local.Date().Kind(), DateTimeKind::Local);
}

// The kind has its own field because comparing with Expected alone would accept a value with the
// wrong one.
struct IsoCase {
    const char* Text;
    DateTime Expected;
    DateTimeKind Kind;
};

TEST(DateTimeTest, ParsesTheIsoForms) {
    // With the device on UTC, an offset form lands on its UTC wall time: 14:30 at +01:00 is 13:30.
    // Its kind is local all the same, while a Z gives UTC and no suffix leaves the kind
    // unspecified.
    DeviceClockGuard device("UTC");
    const int64_t at1430 = DateTime(2025, 3, 5, 14, 30).Ticks();
    // Seven fraction digits are exactly the tick resolution, so .5 is 5,000,000 ticks. An eighth
    // digit is rounded, which turns .12345678 into 1,234,568 ticks. The last case shows an offset
    // that moves the date into the next year.
    const IsoCase cases[] = {
        {"2025-03-05T14:30:00", DateTime(2025, 3, 5, 14, 30), DateTimeKind::Unspecified},
        {"2025-03-05T14:30:00.1234567", DateTime(at1430 + 1234567), DateTimeKind::Unspecified},
        {"2025-03-05T14:30:00.5", DateTime(at1430 + 5000000), DateTimeKind::Unspecified},
        {"2025-03-05T14:30:00.12345678", DateTime(at1430 + 1234568), DateTimeKind::Unspecified},
        {"2025-03-05T14:30:00Z", DateTime(2025, 3, 5, 14, 30), DateTimeKind::Utc},
        {"2025-03-05T14:30:00.120Z", DateTime(at1430 + 1200000), DateTimeKind::Utc},
        {"2025-03-05T14:30:00+01:00", DateTime(2025, 3, 5, 13, 30), DateTimeKind::Local},
        {"2025-03-05T14:30:00+0100", DateTime(2025, 3, 5, 13, 30), DateTimeKind::Local},
        {"2025-03-05T14:30:00.5-05:30", DateTime(2025, 3, 5, 20, 0, 0, 500), DateTimeKind::Local},
        {"2025-03-05", DateTime(2025, 3, 5), DateTimeKind::Unspecified},
        {"2025-03-05 14:30", DateTime(2025, 3, 5, 14, 30), DateTimeKind::Unspecified},
        {" 2025-03-05T14:30:00Z ", DateTime(2025, 3, 5, 14, 30), DateTimeKind::Utc},
        {"2024-12-31T23:30:00-01:00", DateTime(2025, 1, 1, 0, 30), DateTimeKind::Local},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::TryParseIso(c.Text);
        // Stops before the optional is dereferenced below.
        ASSERT_TRUE(parsed) << c.Text;
        EXPECT_EQ(parsed->Ticks(), c.Expected.Ticks()) << c.Text << " gave " << parsed->ToIsoString();
        EXPECT_EQ(parsed->Kind(), c.Kind) << c.Text;
    }
    // The rejected texts cover missing digits, impossible dates and hours, an offset that is too
    // large, a point without digits and characters left over at the end. A partly readable text
    // gives no value at all.
    for (const char* bad : {"", "hello", "2025-3-5", "2025-02-30T00:00:00", "2025-03-05T24:00:00",
                            "2025-03-05T14:30:00+15:00", "2025-03-05T14:30:00Zjunk", "2025-03-05T14:30:00.",
                            "2025-03-05T14:3", "2025-03-05T14:30:00+01:", "2025-03-05X14:30:00"}) {
        EXPECT_FALSE(DateTime::TryParseIso(bad)) << bad;
    }
}

TEST(DateTimeTest, OffsetFormsBecomeWallTimeOfTheDeviceZone) {
    DeviceClockGuard device("Europe/Zurich");
    auto parsed = DateTime::TryParseIso("2025-07-01T08:00:00-04:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->Hour(), 14); // 12:00 UTC is 14:00 in Zurich in summer
    // The text carries the device's summer offset, since the -04:00 of the input is not kept with
    // the value.
    EXPECT_EQ(parsed->ToIsoString(), "2025-07-01T14:00:00+02:00");
}

// The suffix follows the kind: none when unspecified, Z for UTC, and the device's offset on that
// date for local values, so +01:00 in March and +02:00 in July. The fraction loses its trailing
// zeros, so 1,200,000 ticks become .12, but a single tick still needs seven digits.
TEST(DateTimeTest, WritesTheRoundTripForm) {
    DeviceClockGuard device("Europe/Zurich");
    const int64_t base = DateTime(2025, 3, 5, 14, 30).Ticks();
    struct Case {
        DateTime Value;
        const char* Expected;
    };
    const Case cases[] = {
        {DateTime(2025, 3, 5, 14, 30), "2025-03-05T14:30:00"},
        {DateTime(base + 1200000), "2025-03-05T14:30:00.12"},
        {DateTime(base + 1), "2025-03-05T14:30:00.0000001"},
        {DateTime(base + 9999999), "2025-03-05T14:30:00.9999999"},
        {DateTime(base, DateTimeKind::Utc), "2025-03-05T14:30:00Z"},
        {DateTime(base, DateTimeKind::Local), "2025-03-05T14:30:00+01:00"},
        {DateTime(2025, 7, 5, 14, 30, 0, 0, DateTimeKind::Local), "2025-07-05T14:30:00+02:00"},
        {DateTime(25, 1, 2), "0025-01-02T00:00:00"},
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Value.ToIsoString(), c.Expected);
        // Reads the text back in the same zone, which is needed for a local value to regain its
        // ticks.
        auto back = DateTime::TryParseIso(c.Value.ToIsoString());
        ASSERT_TRUE(back) << c.Expected;
        EXPECT_EQ(back->Ticks(), c.Value.Ticks()) << c.Expected;
        EXPECT_EQ(back->Kind(), c.Value.Kind()) << c.Expected;
    }
}

// Local values written in zones whose offset once had seconds (local mean time), or that lie
// where the UTC instant falls outside the range, read back exactly.
TEST(DateTimeTest, LocalTimesRoundTripInAnyZoneAndEra) {
    struct Case {
        const char* Zone;
        DateTime Value;
        const char* Expected;
    };
    // Amsterdam was 19 minutes and 32 seconds ahead in 1930, but the text has room for +00:19
    // alone; taking that literally would shift the value by 32 seconds. The Tokyo and New York
    // cases lie at the ends of the range, where subtracting the offset leaves it. The last one is
    // in the hour that occurs twice when summer time ends, and is written with the winter offset.
    const Case cases[] = {
        {"Europe/Amsterdam", DateTime(1930, 3, 18, 11, 20, 0, 0, DateTimeKind::Local),
         "1930-03-18T11:20:00+00:19"},
        {"Africa/Monrovia", DateTime(1950, 1, 1, 0, 0, 0, 0, DateTimeKind::Local),
         "1950-01-01T00:00:00-00:44"},
        {"Europe/Zurich", DateTime(1850, 6, 1, 12, 0, 0, 0, DateTimeKind::Local),
         "1850-06-01T12:00:00+00:34"},
        {"Asia/Tokyo", DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local),
         "0001-01-01T00:00:00+09:18"},
        {"America/New_York", DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local),
         "9999-12-31T23:59:59.9999999-05:00"},
        {"Europe/Zurich", DateTime(2025, 10, 26, 2, 30, 0, 0, DateTimeKind::Local),
         "2025-10-26T02:30:00+01:00"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the writing and the reading below happen in the zone
        // of the case.
        DeviceClockGuard device(c.Zone);
        EXPECT_EQ(c.Value.ToIsoString(), c.Expected) << c.Zone;
        auto back = DateTime::TryParseIso(c.Value.ToIsoString());
        ASSERT_TRUE(back) << c.Expected;
        EXPECT_EQ(back->Ticks(), c.Value.Ticks()) << c.Expected << " read back as " << back->ToIsoString();
        EXPECT_EQ(back->Kind(), DateTimeKind::Local) << c.Expected;
    }
    // Another offset still names an instant: 1930-03-18T11:00:00Z is 11:19:32 in Amsterdam.
    DeviceClockGuard device("Europe/Amsterdam");
    auto other = DateTime::TryParseIso("1930-03-18T12:00:00+01:00");
    ASSERT_TRUE(other);
    // Here the offset does not match the zone's own, so the text is converted: 11:00 UTC plus
    // 19:32.
    EXPECT_EQ(other->ToString("HH:mm:ss"), "11:19:32");
    // A skipped wall time reads back as the instant its text names: 02:30 at +01:00 is 03:30 in summer.
    DeviceClockGuard zurich("Europe/Zurich");
    DateTime skipped(2025, 3, 30, 2, 30, 0, 0, DateTimeKind::Local);
    // Clocks in Zurich jump from 02:00 to 03:00 on this day, so 02:30 does not exist there while
    // 03:30 does.
    EXPECT_TRUE(TimeZone::Device().IsInvalidTime(skipped));
    EXPECT_FALSE(TimeZone::Device().IsInvalidTime(DateTime(2025, 3, 30, 3, 30, 0, 0, DateTimeKind::Local)));
    EXPECT_EQ(DateTime::TryParseIso(skipped.ToIsoString())->Hour(), 3);
}

// The month comes first whatever the culture, so 13/5/2025 has no reading. 12 AM is the hour zero,
// a time without a designator counts in 24 hours, and 13 together with PM is refused instead of
// being taken as 13:00.
TEST(DateTimeTest, InvariantFallbackForms) {
    EXPECT_EQ(DateTime::TryParseInvariant("3/5/2025"), DateTime(2025, 3, 5));
    EXPECT_EQ(DateTime::TryParseInvariant("03/05/2025 2:07 PM"), DateTime(2025, 3, 5, 14, 7));
    EXPECT_EQ(DateTime::TryParseInvariant("3/5/2025 12:00:30 AM"), DateTime(2025, 3, 5, 0, 0, 30));
    EXPECT_EQ(DateTime::TryParseInvariant("3/5/2025 14:07"), DateTime(2025, 3, 5, 14, 7));
    EXPECT_FALSE(DateTime::TryParseInvariant("13/5/2025"));
    EXPECT_FALSE(DateTime::TryParseInvariant("3/5/2025 13:00 PM"));
}

TEST(DateTimeTest, NowAndTodayComeFromTheClock) {
    // The clock holds a UTC instant and a zone name. 23:30 UTC is 18:30 in New York, five hours
    // behind on this date.
    FixedWallClock clock(DateTime(2025, 3, 5, 23, 30, 0, 0, DateTimeKind::Utc), "America/New_York");
    EXPECT_EQ(DateTime::UtcNow(clock).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(clock), DateTime(2025, 3, 5, 18, 30));
    EXPECT_EQ(DateTime::Now(clock).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(clock), DateTime(2025, 3, 5));
    // The instant stays the same, but in Tokyo it is already 08:30 on the 6th, so today changes
    // with the zone. One hour more gives 09:30.
    clock.SetTimeZoneName("Asia/Tokyo");
    EXPECT_EQ(DateTime::Today(clock), DateTime(2025, 3, 6));
    clock.Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(DateTime::Now(clock), DateTime(2025, 3, 6, 9, 30));
    // Takes the time as local to the clock's zone, so noon in Tokyo is stored as 03:00 UTC.
    clock.SetLocalNow(DateTime(2025, 3, 6, 12, 0));
    EXPECT_EQ(clock.UtcNow(), DateTime(2025, 3, 6, 3, 0));

    // Now and Today without an argument read the device clock, which the guard sets to a UTC time:
    // 20:00 plus 5:30 is 01:30 on the next day.
    DeviceClockGuard device("Asia/Kolkata", DateTime(2025, 3, 5, 20, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2025, 3, 6, 1, 30));
    EXPECT_EQ(DateTime::Today(), DateTime(2025, 3, 6));
}

TEST(DateTimeTest, KindRulesOfLocalAndUniversalConversion) {
    auto zurich = TimeZone::FindById("Europe/Zurich");
    ASSERT_TRUE(zurich);
    // Has no kind, so the direction of the conversion decides what it means; Zurich is one hour
    // ahead in January, giving 13:00 one way and 11:00 the other.
    DateTime noon(2025, 1, 10, 12, 0);
    // Unspecified counts as UTC going to local time, and as local time going to UTC.
    EXPECT_EQ(noon.ToLocalTime(*zurich), DateTime(2025, 1, 10, 13, 0));
    EXPECT_EQ(noon.ToLocalTime(*zurich).Kind(), DateTimeKind::Local);
    EXPECT_EQ(noon.ToUniversalTime(*zurich), DateTime(2025, 1, 10, 11, 0));
    EXPECT_EQ(noon.ToUniversalTime(*zurich).Kind(), DateTimeKind::Utc);
    DateTime local = DateTime::SpecifyKind(noon, DateTimeKind::Local);
    DateTime utc = DateTime::SpecifyKind(noon, DateTimeKind::Utc);
    // A value that already has the target kind comes back unchanged, so converting twice does not
    // add the offset twice.
    EXPECT_EQ(local.ToLocalTime(*zurich), local);
    EXPECT_EQ(utc.ToUniversalTime(*zurich), utc);
    // The first step marks the result as local, which lets the second take the hour off again:
    // 12:00, 13:00, 12:00.
    EXPECT_EQ(utc.ToLocalTime(*zurich).ToUniversalTime(*zurich), utc);
}

} // namespace
} // namespace Zorva
