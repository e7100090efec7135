// Date-times: the ISO text the app writes reads back to the same ticks and kind in any device
// zone; adding ticks, time spans, days, months or years never overflows and saturates at the
// ends of the range exactly where the true result leaves it; and reading and formatting any text
// with any pattern under any culture stays in range and well defined.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "platform/time/Culture.h"
#include "platform/time/DateTime.h"
#include "platform/time/DateTimeFormat.h"
#include "platform/time/FixedWallClock.h"
#include "platform/time/TimeZone.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace Zorva;
using Zorva::Fuzz::FuzzInput;
using Zorva::Fuzz::Printable;

namespace {

// Wide enough to hold sums of 64-bit ticks exactly, so an expected result is worked out in full
// first and clamped afterwards.
__extension__ using Wide = __int128;

// Zones with summer time (one changes at midnight), offsets in half and quarter hours, +14:00,
// and local mean time with seconds in its offset until the 20th century.
constexpr const char* Zones[] = {"UTC",
                                 "Europe/Zurich",
                                 "America/St_Johns",
                                 "Pacific/Kiritimati",
                                 "Asia/Kathmandu",
                                 "Australia/Lord_Howe",
                                 "Africa/Monrovia",
                                 "Europe/Amsterdam",
                                 "America/Sao_Paulo"};
// The fuzz target dereferences FindByName's result directly, so a name added here must be one it
// finds.
constexpr const char* Cultures[] = {"en-US", "en-GB", "es-ES", "es-MX", "es-US", "de-DE", "fr-FR", ""};

// Null until LLVMFuzzerInitialize has run. The same object is the device clock, so setting its
// zone name for an input changes the zone the checked code works in.
std::shared_ptr<FixedWallClock> g_clock;

// Date-times saturate at 0 and MaxTicks: a true result of -1 is expected as 0.
int64_t ClampTicks(Wide ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : static_cast<int64_t>(ticks);
}

// Time spans saturate at the ends of int64 instead: negating the lowest value, -2^63, is expected
// to give 2^63 - 1.
int64_t ClampSpan(Wide ticks) {
    constexpr Wide Min = std::numeric_limits<int64_t>::min(), Max = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(ticks < Min ? Min : ticks > Max ? Max : ticks);
}

// Any 64 bits as ticks within the range.
int64_t InRange(int64_t bits) {
    // The remainder is taken unsigned so that negative bits cannot give negative ticks; the + 1
    // keeps MaxTicks itself reachable.
    return static_cast<int64_t>(static_cast<uint64_t>(bits) % static_cast<uint64_t>(DateTime::MaxTicks + 1));
}

// Names the zone as well, since the same ticks and kind may pass in one zone and fail in another.
std::string Describe(const DateTime& value) {
    return value.ToIsoString() + " (ticks " + std::to_string(value.Ticks()) + ", kind " +
           std::to_string(int(value.Kind())) + ", zone " + g_clock->TimeZoneName() + ")";
}

// What the app writes, it reads back.
void CheckIsoRoundTrip(const DateTime& value) {
    // Fetched on each call, because the zone name changes from input to input.
    const TimeZone zone = TimeZone::Device();
    // A wall time the zone skipped has no offset of its own: its text names some instant.
    const bool valid = value.Kind() != DateTimeKind::Local || !zone.IsInvalidTime(value);
    // Reads the text with both the ISO and the invariant reader, which must agree. For a skipped
    // local time only the comparison with the original ticks is dropped; the kind and the
    // agreement are still checked.
    auto check = [&](const std::string& text, int64_t expectedTicks, DateTimeKind expectedKind) {
        bool exact = valid || expectedKind != DateTimeKind::Local;
        auto back = DateTime::TryParseIso(text);
        ZORVA_FUZZ_CHECK(back, "does not read back: " + text + " from " + Describe(value));
        ZORVA_FUZZ_CHECK(back->Kind() == expectedKind, "kind changed: " + text + " from " + Describe(value));
        if (exact)
            ZORVA_FUZZ_CHECK(back->Ticks() == expectedTicks,
                             "reads back as " + Describe(*back) + ": " + text + " from " + Describe(value));
        auto invariant = DateTime::TryParseInvariant(text);
        ZORVA_FUZZ_CHECK(invariant && invariant->Ticks() == back->Ticks() &&
                             invariant->Kind() == back->Kind(),
                         "the invariant reading differs for " + text);
    };
    check(value.ToIsoString(), value.Ticks(), value.Kind());
    check(value.ToString("o", Culture::Invariant()), value.Ticks(), value.Kind());
    // This pattern carries neither the fraction nor the kind: 1.7 seconds past midnight must come
    // back as 1 second, Unspecified. As that kind is not Local, the ticks are compared even for a
    // skipped time.
    check(value.ToString("s", Culture::Invariant()), value.Ticks() - value.Ticks() % TimeSpan::TicksPerSecond,
          DateTimeKind::Unspecified);
}

// Works out each result independently and compares it with the operator's. Operands are drawn from
// the input in a fixed order, so moving a draw changes what saved inputs test.
void CheckArithmetic(const DateTime& value, FuzzInput& input) {
    // The kind must survive every operation, also one that saturates.
    auto expect = [&](const char* what, const DateTime& result, int64_t expected) {
        ZORVA_FUZZ_CHECK(result.Ticks() == expected && result.Kind() == value.Kind(),
                         std::string(what) + " of " + Describe(value) + " gave " + Describe(result) +
                             ", not ticks " + std::to_string(expected));
    };
    const int64_t ticks = input.Int64();
    expect("AddTicks", value.AddTicks(ticks), ClampTicks(Wide(value.Ticks()) + ticks));
    expect("+ TimeSpan", value + TimeSpan(ticks), ClampTicks(Wide(value.Ticks()) + ticks));
    // Subtracted in 128 bits rather than by adding the negated span, because the lowest int64 has
    // no 64-bit negative.
    expect("- TimeSpan", value - TimeSpan(ticks), ClampTicks(Wide(value.Ticks()) - Wide(ticks)));

    const DateTime other(InRange(input.Int64()));
    // No clamp is needed: both operands lie between 0 and MaxTicks, so their difference fits in 64
    // bits.
    ZORVA_FUZZ_CHECK((value - other).Ticks() == value.Ticks() - other.Ticks(),
                     "difference of " + Describe(value));

    const int32_t months = input.Int32();
    const DateTime byMonths = value.AddMonths(months);
    // Months counted from year 0, so January of year 1 is 12 and December 9999 is 119999. January
    // 2024 plus one month is 24289, which divides back into year 2024, remainder 1, thus February.
    const int64_t index = int64_t(value.Year()) * 12 + (value.Month() - 1) + months;
    if (index < 12) {
        expect("AddMonths below the range", byMonths, 0);
    } else if (index >= 10000 * 12) {
        expect("AddMonths above the range", byMonths, DateTime::MaxTicks);
    } else {
        int year = int(index / 12), month = int(index % 12) + 1;
        // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
        // February. The time of day is kept.
        int day = std::min(value.Day(), DateTime::DaysInMonth(year, month));
        expect("AddMonths", byMonths, DateTime(year, month, day).Ticks() + value.TimeOfDay().Ticks());
    }
    const int32_t years = input.Int32();
    const DateTime byYears = value.AddYears(years);
    // Beyond 10000 years either way, every start date leaves the range, so only the sign matters.
    // The bound also keeps years * 12 from overflowing.
    if (years >= -10000 && years <= 10000)
        expect("AddYears", byYears, value.AddMonths(years * 12).Ticks());
    else
        expect("AddYears out of range", byYears, years > 0 ? DateTime::MaxTicks : 0);

    const double days = input.Double();
    const DateTime byDays = value.AddDays(days);
    // The expected value rounds to whole ticks before adding. The tests below come before the cast
    // because converting NaN or a double outside int64 is undefined. 2^63 itself does not fit,
    // hence >=, while -2^63 does, hence the strict <.
    const double dayTicks = std::round(days * double(TimeSpan::TicksPerDay));
    if (std::isnan(dayTicks))
        expect("AddDays(NaN)", byDays, value.Ticks());
    else if (dayTicks >= 9223372036854775808.0)
        expect("AddDays far ahead", byDays, DateTime::MaxTicks);
    else if (dayTicks < -9223372036854775808.0)
        expect("AddDays far back", byDays, 0);
    else
        expect("AddDays", byDays, ClampTicks(Wide(value.Ticks()) + static_cast<int64_t>(dayTicks)));

    const TimeSpan a(input.Int64()), b(input.Int64());
    ZORVA_FUZZ_CHECK((a + b).Ticks() == ClampSpan(Wide(a.Ticks()) + b.Ticks()), "TimeSpan +");
    ZORVA_FUZZ_CHECK((a - b).Ticks() == ClampSpan(Wide(a.Ticks()) - b.Ticks()), "TimeSpan -");
    ZORVA_FUZZ_CHECK((-a).Ticks() == ClampSpan(-Wide(a.Ticks())), "TimeSpan negation");
    const int32_t h = input.Int32(), m = input.Int32(), s = input.Int32();
    // Only the total is clamped: large hours offset by negative minutes must not saturate on the
    // way.
    ZORVA_FUZZ_CHECK(TimeSpan(h, m, s).Ticks() ==
                         ClampSpan(Wide(h) * TimeSpan::TicksPerHour + Wide(m) * TimeSpan::TicksPerMinute +
                                   Wide(s) * TimeSpan::TicksPerSecond),
                     "TimeSpan(" + std::to_string(h) + ", " + std::to_string(m) + ", " + std::to_string(s) +
                         ")");
    (void)(a.Days() + a.Hours() + a.Minutes() + a.Seconds() + a.Milliseconds());

    const TimeZone zone = TimeZone::Device();
    // Near either end the zone's offset can carry a time past the range. Only staying within it is
    // checked here, not the exact ticks.
    for (const DateTime& converted : {value.ToLocalTime(zone), value.ToUniversalTime(zone)})
        ZORVA_FUZZ_CHECK(converted.Ticks() >= 0 && converted.Ticks() <= DateTime::MaxTicks,
                         "conversion left the range");
}

// Any text read as a date-time gives one in range, which round-trips in turn.
void CheckReading(std::string_view text, const Culture& culture) {
    // Refusing the text is fine; only a reading that succeeds has to round-trip.
    if (auto iso = DateTime::TryParseIso(text))
        CheckIsoRoundTrip(*iso);
    if (auto invariant = DateTime::TryParseInvariant(text))
        CheckIsoRoundTrip(*invariant);
    // A culture's reading may carry a kind only when the text is also one the ISO reader accepts.
    if (auto cultural = DateTimeFormat::TryParse(text, culture))
        ZORVA_FUZZ_CHECK(cultural->Kind() == DateTimeKind::Unspecified || DateTime::TryParseIso(text),
                         "a culture's reading has a kind: " + Printable(text));
}

} // namespace

// Runs once before the first input, from libFuzzer or the replay program, and fixes "now" so that
// runs repeat.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_clock = std::make_shared<FixedWallClock>(DateTime(2025, 3, 5), "UTC");
    IWallClock::SetDevice(g_clock);
    return 0;
}

// The zone is set before any check because the checks ask for the device zone. An empty input
// still runs in full: the first zone and culture, ticks 0 and empty text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    g_clock->SetTimeZoneName(Zones[input.Pick(std::size(Zones))]);
    const Culture culture = *Culture::FindByName(Cultures[input.Pick(std::size(Cultures))]);
    // Pick gives 0 to 2, cast straight to a kind.
    const DateTimeKind kind = static_cast<DateTimeKind>(input.Pick(3));
    const DateTime value(InRange(input.Int64()), kind);

    CheckIsoRoundTrip(value);
    CheckArithmetic(value, input);

    // Taken last, since Rest uses up the input and later draws would all be zero.
    std::string_view text = input.Rest();
    CheckReading(text, culture);
    // Any pattern and composite format under any culture: only defined behaviour is asked for.
    (void)value.ToString(text, culture);
    (void)DateTimeFormat::FormatComposite(text, value, culture);
    return 0;
}
