/*
 * Turns texts such as "today+1T14:00" into full "YYYY-MM-DDTHH:MM:SS" ones. Resolve splits the
 * text at the "T", has the day and the time checked separately, and joins the results; IsValid
 * runs the same path and keeps only whether it worked. Day offsets go through a count of days
 * since 1970, so month ends and leap years need no cases of their own.
 */
#include "service/ServiceDateTime.h"

#include "service/SeedObject.h"
#include "service/ServiceClock.h"

#include <charconv>
#include <cstdio>

namespace Zorva::Service {

namespace {

constexpr std::string_view Today = "today";

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
long long DaysFromCivil(int year, unsigned month, unsigned day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: -1
    // gives era -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // With March as month 0, 1 March is day 0 and 1 January is (153 * 10 + 2) / 5 = day 306.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // So 2000-01-01 gives 4 * 146097 + 146037 - 719468 = 10957.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

std::string CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    // The corrections take out leap days before dividing. For the era's last day, 146096, they
    // give 145999 / 365 = 399, where plain division would give 400.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", year, month, day);
    return text;
}

bool ReadNumber(std::string_view text, int& out) {
    if (text.empty())
        return false;
    // The whole text must be used up, and a number too large for int fails. A leading minus is
    // accepted here, so callers that want bare digits check IsDigits first.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "HH:MM" or "HH:MM:SS" into "HH:MM:SS".
std::optional<std::string> ReadTime(std::string_view text) {
    // The length is tested first, which makes positions 2 and 5 valid to read.
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':' || (text.size() == 8 && text[5] != ':'))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!IsDigits(text.substr(0, 2)) || !IsDigits(text.substr(3, 2)) ||
        (text.size() == 8 && !IsDigits(text.substr(6, 2))))
        return std::nullopt;
    ReadNumber(text.substr(0, 2), hour);
    ReadNumber(text.substr(3, 2), minute);
    if (text.size() == 8)
        ReadNumber(text.substr(6, 2), second);
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return std::string(text.substr(0, 5)) + ":" + (text.size() == 8 ? std::string(text.substr(6, 2)) : "00");
}

// The day part resolved: "YYYY-MM-DD".
std::optional<std::string> ResolveDay(std::string_view day, std::string_view today) {
    if (day.starts_with(Today)) {
        std::string_view offset = day.substr(Today.size());
        int days = 0;
        if (!offset.empty()) {
            // IsDigits turns down "today+" and "today+-1". The limit is tested before the sign is
            // applied, so it holds in both directions.
            if ((offset[0] != '+' && offset[0] != '-') || !IsDigits(offset.substr(1)) ||
                !ReadNumber(offset.substr(1), days) || days > ServiceDateTime::MaxDayOffset)
                return std::nullopt;
            days = offset[0] == '-' ? -days : days;
        }
        // AddDays cuts the date at fixed positions without checking, so the form is checked here.
        if (!SeedObject::IsDate(std::string(today)))
            return std::nullopt;
        return ServiceDateTime::AddDays(today, days);
    }
    if (!SeedObject::IsDate(std::string(day)))
        return std::nullopt;
    return std::string(day);
}

} // namespace

std::optional<std::string> ServiceDateTime::Resolve(std::string_view text, std::string_view today) {
    // The lower-case "today" does not match, so this finds the separator. Without one, substr
    // takes the whole text as the day and the time becomes midnight.
    const std::size_t t = text.find('T');
    std::optional<std::string> day = ResolveDay(text.substr(0, t), today);
    if (!day)
        return std::nullopt;
    if (t == std::string_view::npos)
        return *day + "T00:00:00";
    std::optional<std::string> time = ReadTime(text.substr(t + 1));
    if (!time)
        return std::nullopt;
    return *day + "T" + *time;
}

bool ServiceDateTime::IsValid(std::string_view text) {
    // Any real day will do to check the form.
    return Resolve(text, "2000-01-01").has_value();
}

std::string ServiceDateTime::FromSeconds(long long seconds) {
    std::string utc = ServiceClock::FormatUtc(seconds);
    utc.pop_back(); // the "Z"
    return utc;
}

// Expects a valid "YYYY-MM-DD"; "2024-02-28" plus 2 gives "2024-03-01".
std::string ServiceDateTime::AddDays(std::string_view day, int days) {
    int year = 0, month = 0, date = 0;
    ReadNumber(day.substr(0, 4), year);
    ReadNumber(day.substr(5, 2), month);
    ReadNumber(day.substr(8, 2), date);
    return CivilFromDays(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(date)) +
                         days);
}

} // namespace Zorva::Service
