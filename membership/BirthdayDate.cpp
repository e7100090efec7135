/*
 * Pure date arithmetic for the birthday reward, with no state; the current time is always passed
 * in. Check turns typed text into a date or a message, and the other functions work from such a
 * date.
 */
#include "membership/BirthdayDate.h"

#include <charconv>
#include <cstdint>

namespace Zorva::BirthdayDate {

namespace {

constexpr int FirstYear = 1901;

bool IsBlankChar(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

// The sign is taken off by hand because from_chars accepts no plus. The digit test after it
// refuses a second sign, as in "+-5".
std::optional<int> ReadWholeNumber(std::string_view text) {
    while (!text.empty() && IsBlankChar(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankChar(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    // Read in 64 bits, so that 2147483648 fits before the minus makes it the smallest int.
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Anything left after the digits, as in "12a", refuses the whole text.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

Entry Check(std::string_view month, std::string_view day, std::string_view year, const DateTime& now) {
    const std::optional<int> m = ReadWholeNumber(month), d = ReadWholeNumber(day), y = ReadWholeNumber(year);
    if (!m || !d || !y)
        return {std::nullopt, "Please make sure all entries are numbers."};
    if (*m < 1 || *m > 12)
        return {std::nullopt, "Month is not valid."};
    if (*d < 1 || *d > 31)
        return {std::nullopt, "Day is not valid."};
    if (*y < FirstYear || *y > now.Year())
        return {std::nullopt, "Year is not valid."};
    // The numbers make the date; no culture reads them.
    std::optional<DateTime> date = DateTime::TryCreate(*y, *m, *d);
    if (!date)
        return {std::nullopt, "That date is not valid."};
    // The date is midnight of its day, so today itself passes.
    if (*date > now)
        return {std::nullopt, "You have not been born yet. Are you a time traveler?!"};
    return {date, ""};
}

// The first part is negative before this year's birthday: born 1 July 2000 (day 183), on 1 April
// 2025 (day 91) it is -92 / 365, and with 25 years the count is about 24.75.
double OrbitCount(const DateTime& birthDate, const DateTime& today) {
    const float daysInYear = DateTime::IsLeapYear(today.Year()) ? 366.0f : 365.0f;
    const float part = static_cast<float>(today.DayOfYear() - birthDate.DayOfYear()) / daysInYear;
    const float orbits = part + static_cast<float>(today.Year() - birthDate.Year());
    return static_cast<double>(orbits);
}

std::string FormatOrbitCount(double orbits) {
    char buffer[64];
    // The shortest form of a double is far below 64 characters, so the error code needs no check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, orbits);
    return std::string(buffer, result.ptr);
}

int DaysUntilBirthday(const DateTime& birthDate, const DateTime& today) {
    const DateTime day = today.Date();
    DateTime next = birthDate.Date().AddYears(day.Year() - birthDate.Year());
    // Born on 10 March, on 20 December 2025: this year's date has passed, so it moves to 10 March
    // 2026, 80 days away.
    if (next < day)
        next = next.AddYears(1);
    return static_cast<int>((next - day).Days());
}

// 73 days to go give 72 - 360 = -288 degrees; on the birthday itself it is -360, a full turn.
float EarthAngle(int daysUntilBirthday) {
    return static_cast<float>(daysUntilBirthday) / 365.0f * 360.0f - 360.0f;
}

} // namespace Zorva::BirthdayDate
