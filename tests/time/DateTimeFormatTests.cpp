/*
 * Checks how date-times become text and how text is read back under different cultures. Tables
 * pair a pattern or text with a culture name, Named resolves that name, and the result is compared
 * with the expected one. Formatting with an offset also depends on the device zone, which a guard
 * fixes for that test. The current culture is shared state, so the test that changes it sets it
 * back to US English before it ends.
 */
#include "DeviceClockGuard.h"
#include "platform/time/Culture.h"
#include "platform/time/DateTimeFormat.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

// An unknown name records a failure but then falls back to US English, so the optional is not
// dereferenced while empty and the remaining cases of a table still run.
Culture Named(const char* name) {
    auto culture = Culture::FindByName(name);
    EXPECT_TRUE(culture) << name;
    return culture ? *culture : Culture::EnUs();
}

TEST(DateTimeFormatTest, PatternsUnderCultures) {
    // The values share one date and differ in the hour: 14:07:09 needs the 12-hour conversion,
    // 9:05 shows the leading zeros, and midnight and noon are the two hours that a 12-hour clock
    // writes as 12.
    const DateTime afternoon(2025, 3, 5, 14, 7, 9);
    const DateTime morning(2025, 3, 5, 9, 5, 0);
    const DateTime midnight(2025, 3, 5, 0, 5, 0);
    const DateTime noon(2025, 3, 5, 12, 0, 0);
    struct Case {
        const char* Pattern;
        const char* CultureName;
        DateTime Value;
        const char* Expected;
    };
    // A lone letter names a standard pattern, while a leading percent sign makes it a custom
    // specifier: "%y" turns 2009 into 9. Quotes and a backslash keep letters literal. The FFF form
    // drops trailing zeros, so 120 milliseconds give .12, and without a fraction the point
    // disappears too, whereas fff keeps .000. An empty pattern gives the same text as "G".
    const Case cases[] = {
        {"M/d/yyyy", "en-US", afternoon, "3/5/2025"},
        {"M/d/yyyy", "de-DE", afternoon, "3.5.2025"}, // "/" is the culture's separator
        {"MM/dd/yyyy", "en-US", afternoon, "03/05/2025"},
        {"M/dd/yyyy", "en-US", afternoon, "3/05/2025"},
        {"M/d/yy h:mm tt", "en-US", afternoon, "3/5/25 2:07 PM"},
        {"M/d/yyyy h:mm tt", "en-US", afternoon, "3/5/2025 2:07 PM"},
        {"h:mm tt", "en-US", afternoon, "2:07 PM"},
        {"h:mm tt", "en-US", midnight, "12:05 AM"},
        {"h:mm tt", "en-US", noon, "12:00 PM"},
        {"h:mm tt", "de-DE", afternoon, "2:07 "}, // no AM/PM designators there
        {"h:mm tt", "es-MX", afternoon, "2:07 p. m."},
        {"hh:mm tt", "en-US", morning, "09:05 AM"},
        {"HH:mm", "en-US", morning, "09:05"},
        {"H:mm:ss", "en-US", morning, "9:05:00"},
        {"MMMM d, yyyy", "en-US", afternoon, "March 5, 2025"},
        {"MMMM d, yyyy", "es-ES", afternoon, "marzo 5, 2025"},
        {"dddd", "en-US", afternoon, "Wednesday"},
        {"dddd", "es-ES", afternoon, "miércoles"},
        {"ddd d MMM", "de-DE", afternoon, "Mi 5 Mär"},
        {"MMM", "en-US", afternoon, "Mar"},
        {"yyyy-MM-dd", "de-DE", afternoon, "2025-03-05"},
        {"yy", "en-US", DateTime(2009, 1, 1), "09"},
        {"%y", "en-US", DateTime(2009, 1, 1), "9"},
        {"yyyy", "en-US", DateTime(25, 1, 1), "0025"},
        {"t", "en-US", afternoon, "2:07 PM"}, // one letter alone is a standard pattern
        {"%t", "en-US", afternoon, "P"},
        {"'Day' d", "en-US", afternoon, "Day 5"},
        {"\\d d", "en-US", afternoon, "d 5"},
        {"HH:mm:ss.FFF", "en-US", afternoon, "14:07:09"},
        {"HH:mm:ss.fff", "en-US", afternoon, "14:07:09.000"},
        {"HH:mm:ss.FFF", "en-US", DateTime(2025, 3, 5, 14, 7, 9, 120), "14:07:09.12"},
        {"d", "en-US", afternoon, "3/5/2025"},
        {"d", "en-GB", afternoon, "05/03/2025"},
        {"d", "de-DE", afternoon, "05.03.2025"},
        {"D", "en-US", afternoon, "Wednesday, March 5, 2025"},
        {"T", "en-US", afternoon, "2:07:09 PM"},
        {"g", "en-US", afternoon, "3/5/2025 2:07 PM"},
        {"G", "en-US", afternoon, "3/5/2025 2:07:09 PM"},
        {"", "en-US", afternoon, "3/5/2025 2:07:09 PM"},
        {"s", "de-DE", afternoon, "2025-03-05T14:07:09"},
        {"M", "en-US", afternoon, "March 5"},
        {"y", "en-US", afternoon, "March 2025"},
        {"r", "de-DE", afternoon, "Wed, 05 Mar 2025 14:07:09 GMT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeFormat::Format(c.Value, c.Pattern, Named(c.CultureName)), c.Expected)
            << '"' << c.Pattern << "\" under " << c.CultureName;
    }
}

TEST(DateTimeFormatTest, OffsetSpecifiersUseTheDeviceZone) {
    // The zone has a half-hour offset, so the test can tell the forms apart: zzz writes +05:30 and
    // zz just the hours, +05. A UTC value ignores the device zone and shows +00:00, or Z in the
    // "o" form.
    DeviceClockGuard device("Asia/Kolkata");
    DateTime local(2025, 3, 5, 14, 7, 0, 0, DateTimeKind::Local);
    DateTime utc(2025, 3, 5, 14, 7, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeFormat::Format(local, "HH:mm zzz", Culture::EnUs()), "14:07 +05:30");
    EXPECT_EQ(DateTimeFormat::Format(local, "HH:mm zz", Culture::EnUs()), "14:07 +05");
    EXPECT_EQ(DateTimeFormat::Format(utc, "HH:mm zzz", Culture::EnUs()), "14:07 +00:00");
    EXPECT_EQ(DateTimeFormat::Format(utc, "o", Culture::EnUs()), "2025-03-05T14:07:00.0000000Z");
    EXPECT_EQ(DateTimeFormat::Format(local, "yyyy-MM-ddTHH:mmK", Culture::EnUs()), "2025-03-05T14:07+05:30");
}

TEST(DateTimeFormatTest, CompositeTexts) {
    DateTime value(2025, 3, 5, 14, 7, 9);
    EXPECT_EQ(DateTimeFormat::FormatComposite("Achieved: {0:M/d/yyyy h:mm tt}", value, Culture::EnUs()),
              "Achieved: 3/5/2025 2:07 PM");
    EXPECT_EQ(DateTimeFormat::FormatComposite("{0:M/d/yyyy}", value, Culture::EnUs()), "3/5/2025");
    EXPECT_EQ(DateTimeFormat::FormatComposite("{0}", value, Culture::EnUs()), "3/5/2025 2:07:09 PM");
    // Doubled braces are an escape and come out as single ones, so {{0}} is not replaced. The
    // index 1 has no value to go with it and stays in the text as written.
    EXPECT_EQ(DateTimeFormat::FormatComposite("{{0}} {1}", value, Culture::EnUs()), "{0} {1}");
}

// The culture decides the order of day and month: 3/5/2025 is 5 March in the US and 3 May in
// Britain, and 1/31/1990 has no British reading because there is no month 31. The ISO form is read
// under the German culture as well. Two-digit years fall into a window, so 25 becomes 2025 and 75
// becomes 1975. Impossible dates, leftover characters and a missing year give no value.
TEST(DateTimeFormatTest, CultureAwareReading) {
    struct Case {
        const char* Text;
        const char* CultureName;
        std::optional<DateTime> Expected;
    };
    const Case cases[] = {
        {"3/5/2025", "en-US", DateTime(2025, 3, 5)},
        {"3/5/2025", "en-GB", DateTime(2025, 5, 3)},
        {"1/31/1990", "en-US", DateTime(1990, 1, 31)},
        {"1/31/1990", "en-GB", std::nullopt},
        {"05.03.2025", "de-DE", DateTime(2025, 3, 5)},
        {"2025-03-05T10:00:00", "de-DE", DateTime(2025, 3, 5, 10, 0)},
        {"3/5/2025 2:07 PM", "en-US", DateTime(2025, 3, 5, 14, 7)},
        {"3/5/2025 2:07 pm", "en-US", DateTime(2025, 3, 5, 14, 7)},   // designators in any case
        {"05/03/2025 2:07 Pm", "fr-FR", DateTime(2025, 3, 5, 14, 7)}, // none of its own: AM and PM
        {"3/5/2025 2:07 PMX", "en-US", std::nullopt},
        {"3/5/2025 2:07 p. m.", "es-US", DateTime(2025, 3, 5, 14, 7)},
        {"5/3/2025 14:07:30", "es-ES", DateTime(2025, 3, 5, 14, 7, 30)},
        {"3/5/25", "en-US", DateTime(2025, 3, 5)},
        {"3/5/75", "en-US", DateTime(1975, 3, 5)},
        {"13/1/2025", "en-US", std::nullopt},
        {"2/29/2025", "en-US", std::nullopt},
        {"3/5", "en-US", std::nullopt},
        {"", "en-US", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = DateTimeFormat::TryParse(c.Text, Named(c.CultureName));
        EXPECT_EQ(parsed, c.Expected) << '"' << c.Text << "\" under " << c.CultureName;
    }
}

TEST(DateTimeFormatTest, CulturesAndTheCurrentOne) {
    // Holds only while no earlier test in the same process has left another culture set.
    EXPECT_EQ(Culture::Current().Name, "en-US");
    // Lookup accepts another letter case and an underscore in place of the hyphen.
    EXPECT_EQ(Named("es-es").ThreeLetterLanguageName, "spa");
    EXPECT_EQ(Named("en_US").ThreeLetterLanguageName, "eng");
    EXPECT_EQ(Named("de-DE").DateSeparator, ".");
    EXPECT_EQ(Named("fr-FR").AMDesignator, "");
    EXPECT_FALSE(Culture::FindByName("xx-XX"));

    // ToString without a culture argument uses the current one, so the same pattern now writes
    // dots.
    Culture::SetCurrent(Named("de-DE"));
    EXPECT_EQ(DateTime(2025, 3, 5).ToString("M/d/yyyy"), "3.5.2025");
    // Puts the shared culture back, both for the check below and for tests that run later.
    Culture::SetCurrent(Culture::EnUs());
    EXPECT_EQ(DateTime(2025, 3, 5).ToString("M/d/yyyy"), "3/5/2025");

    // Works on a copy, so the US culture itself keeps its designators. With both emptied, tt
    // writes nothing but the space before it in the pattern remains, hence "2:07 ".
    Culture custom = Culture::EnUs();
    custom.AMDesignator = "";
    custom.PMDesignator = "";
    EXPECT_EQ(DateTime(2025, 3, 5, 14, 7).ToString("h:mm tt", custom), "2:07 ");
}

} // namespace
} // namespace Zorva
