#include "membership/BirthdayDate.h"

#include <gtest/gtest.h>

using namespace Zorva;
using namespace Zorva::BirthdayDate;

namespace {

const DateTime Now(2025, 6, 15, 10, 30, 0);

struct TypedDate {
    const char* Month;
    const char* Day;
    const char* Year;
    const char* Message; // "" when accepted
};

TEST(BirthdayDate, TheFirstFailingTestGivesItsMessage) {
    const TypedDate cases[] = {
        // Numbers first, even when the month is also out of range.
        {"13", "x", "2000", "Please make sure all entries are numbers."},
        {"", "1", "2000", "Please make sure all entries are numbers."},
        {"1.5", "1", "2000", "Please make sure all entries are numbers."},
        {"99999999999", "1", "2000", "Please make sure all entries are numbers."},
        // Then the month before the day before the year.
        {"0", "40", "1800", "Month is not valid."},
        {"13", "1", "2000", "Month is not valid."},
        {"12", "32", "1800", "Day is not valid."},
        {"12", "0", "2000", "Day is not valid."},
        {"1", "1", "1900", "Year is not valid."},
        {"1", "1", "2026", "Year is not valid."},
        // Each test passes: the calendar decides.
        {"2", "30", "2000", "That date is not valid."},
        {"2", "29", "2001", "That date is not valid."},
        {"4", "31", "1990", "That date is not valid."},
        // Later today is still today; tomorrow is not yet.
        {"6", "16", "2025", "You have not been born yet. Are you a time traveler?!"},
        {"6", "15", "2025", ""},
        {"1", "31", "1990", ""},
        {"1", "1", "1901", ""},
        {"2", "29", "2000", ""},
        {" 07 ", "+4", "1976", ""},
    };
    for (const TypedDate& c : cases) {
        const Entry entry = Check(c.Month, c.Day, c.Year, Now);
        EXPECT_EQ(entry.Message, c.Message) << c.Month << "/" << c.Day << "/" << c.Year;
        EXPECT_EQ(entry.Date.has_value(), std::string(c.Message).empty())
            << c.Month << "/" << c.Day << "/" << c.Year;
    }
}

TEST(BirthdayDate, TheDateIsBuiltFromTheNumbersMonthFirst) {
    const Entry entry = Check("2", "3", "2000", Now);
    ASSERT_TRUE(entry.Date);
    EXPECT_EQ(entry.Date->Month(), 2);
    EXPECT_EQ(entry.Date->Day(), 3);
    EXPECT_EQ(entry.Date->Year(), 2000);
}

struct Orbit {
    DateTime Birth;
    DateTime Today;
    float Orbits;
    int Days;
};

TEST(BirthdayDate, OrbitsAndDaysCountFromTheDayOfTheYear) {
    const Orbit cases[] = {
        // The day itself: whole orbits, no days to go.
        {DateTime(1990, 6, 15), DateTime(2025, 6, 15), 35.0f, 0},
        // Tomorrow: d = 1.
        {DateTime(1990, 6, 16), DateTime(2025, 6, 15), 35.0f - 1.0f / 365.0f, 1},
        // Yesterday: a year to go, less the day.
        {DateTime(1990, 6, 14), DateTime(2025, 6, 15), 35.0f + 1.0f / 365.0f, 364},
        // A leap year divides by 366 and has its 29 February.
        {DateTime(2000, 2, 29), DateTime(2024, 2, 28), 24.0f - 1.0f / 366.0f, 1},
        {DateTime(2000, 2, 29), DateTime(2024, 2, 29), 24.0f, 0},
        // Without a 29 February the birthday is kept on the 28th.
        {DateTime(2000, 2, 29), DateTime(2025, 2, 27), 25.0f - 2.0f / 365.0f, 1},
        {DateTime(2000, 2, 29), DateTime(2025, 2, 28), 25.0f - 1.0f / 365.0f, 0},
        {DateTime(2000, 2, 29), DateTime(2025, 3, 1), 25.0f, 364},
        // Born in a leap year after February, counted in a common year: the day numbers are one apart.
        {DateTime(2000, 12, 31), DateTime(2025, 12, 31), 25.0f - 1.0f / 365.0f, 0},
    };
    for (const Orbit& c : cases) {
        EXPECT_FLOAT_EQ(static_cast<float>(OrbitCount(c.Birth, c.Today)), c.Orbits)
            << c.Birth.ToString("M/d/yyyy") << " on " << c.Today.ToString("M/d/yyyy");
        EXPECT_EQ(DaysUntilBirthday(c.Birth, c.Today), c.Days)
            << c.Birth.ToString("M/d/yyyy") << " on " << c.Today.ToString("M/d/yyyy");
    }
}

TEST(BirthdayDate, TheTimeOfDayDoesNotCountForTheDaysToGo) {
    EXPECT_EQ(DaysUntilBirthday(DateTime(1990, 6, 16, 23, 0, 0), DateTime(2025, 6, 15, 1, 0, 0)), 1);
    EXPECT_EQ(DaysUntilBirthday(DateTime(1990, 6, 15, 23, 0, 0), DateTime(2025, 6, 15, 22, 0, 0)), 0);
}

TEST(BirthdayDate, TheOrbitCountIsWorkedInSinglePrecisionAndShownInFull) {
    const double orbits = OrbitCount(DateTime(2000, 2, 29), DateTime(2025, 2, 27));
    EXPECT_EQ(orbits, static_cast<double>(25.0f - 2.0f / 365.0f + 0.0f));
    EXPECT_EQ(FormatOrbitCount(orbits), "24.99452018737793");
    EXPECT_EQ(FormatOrbitCount(35.0), "35");
}

TEST(BirthdayDate, TheEarthTurnsANearlyFullCircleForATomorrowBirthday) {
    EXPECT_NEAR(EarthAngle(1), -359.01f, 0.01f);
    EXPECT_FLOAT_EQ(EarthAngle(0), -360.0f);
    EXPECT_FLOAT_EQ(EarthAngle(365), 0.0f);
}

} // namespace
