#pragma once

#include "platform/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

// The birthday reward's arithmetic: the check of a typed date of birth, the Earth's orbits since then,
// the days until the next birthday and the Earth's angle on its orbit.
namespace BirthdayDate {

// A typed date of birth: the date, or the message of the first test it fails.
struct Entry {
    std::optional<DateTime> Date;
    std::string Message;
};

// The tests, in order: the three must be whole numbers, the month 1 to 12, the day 1 to 31, the year
// from 1901 to this year, the three a day of the calendar (built from the numbers, whatever the
// culture), and that day not after `now`.
Entry Check(std::string_view month, std::string_view day, std::string_view year, const DateTime& now);

// An integer as typed: blanks around it and one sign allowed, within the int range.
std::optional<int> ReadWholeNumber(std::string_view text);

// (day of year of today − that of the birth date) / the days of this year, plus the years between them,
// worked out in single precision and handed on widened.
double OrbitCount(const DateTime& birthDate, const DateTime& today);
// The orbit count in the form numbers are shown in: the shortest text that reads back as the value.
std::string FormatOrbitCount(double orbits);
// Whole days from today to the next birthday: the birth date moved into this year (29 February to
// 28 February when this year has none), one more year on when that is before today; 0 on the day.
int DaysUntilBirthday(const DateTime& birthDate, const DateTime& today);
// The Earth's angle in degrees with that many days to go: days / 365 × 360 − 360, in single precision.
float EarthAngle(int daysUntilBirthday);

} // namespace BirthdayDate
} // namespace Zorva
