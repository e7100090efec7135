/*
 * Writes a date-time as text by walking a pattern from left to right, and reads text back in a
 * culture's field order. Formatting first resolves a one-letter standard pattern to a custom one;
 * a single loop then writes each specifier with the culture's names, separators and designators,
 * and composite text sends its placeholders down the same path. Reading tries ISO 8601 before the
 * culture's numbers and leaves range checks to DateTime::TryCreate. Nothing is kept between calls,
 * but written offsets depend on the device's time zone.
 */
#include "platform/time/DateTimeFormat.h"

#include "platform/base/TextCase.h"
#include "platform/time/Culture.h"
#include "platform/time/TimeZone.h"

#include <cstdlib>
#include <vector>

namespace Zorva {

namespace {

// Zeros go after the sign and the minus does not count towards minDigits: -5 with two digits is
// "-05". A longer number is not cut.
void AppendNumber(std::string& out, int64_t value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i)
        out += '0';
    out += digits;
}

int RepeatCount(std::string_view pattern, size_t pos) {
    size_t end = pos;
    while (end < pattern.size() && pattern[end] == pattern[pos])
        ++end;
    return static_cast<int>(end - pos);
}

// The view points into scratch, the culture or a literal, so scratch and culture must outlive its
// use. Joined patterns are stored in scratch because a view of a temporary string would dangle. An
// unknown letter gives an empty view, which sends Format to the custom path.
std::string_view StandardPattern(char letter, const Culture& culture, std::string& scratch) {
    switch (letter) {
    case 'd':
        return culture.ShortDatePattern;
    case 'D':
        return culture.LongDatePattern;
    case 'f':
        return scratch = culture.LongDatePattern + " " + culture.ShortTimePattern;
    case 'F':
        return scratch = culture.LongDatePattern + " " + culture.LongTimePattern;
    case 'g':
        return scratch = culture.ShortDatePattern + " " + culture.ShortTimePattern;
    case 'G':
        return scratch = culture.ShortDatePattern + " " + culture.LongTimePattern;
    case 'm':
    case 'M':
        return culture.MonthDayPattern;
    case 't':
        return culture.ShortTimePattern;
    case 'T':
        return culture.LongTimePattern;
    case 'y':
    case 'Y':
        return culture.YearMonthPattern;
    case 's':
        // The quotes keep FormatCustom from replacing ':' with the culture's time separator, so
        // this text does not vary with the culture.
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    default:
        return {};
    }
}

// An Unspecified value gets the device zone's offset, just as a Local one does. The division drops
// seconds: an offset of 00:34:08 counts as 34 minutes.
int64_t OffsetMinutes(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc)
        return 0;
    return TimeZone::Device().GetUtcOffsetTicks(value) / TimeSpan::TicksPerMinute;
}

// For 60 minutes, form 1 gives "+1", form 2 "+01" and form 3 "+01:00". The sign is written apart
// from the digits, so -30 minutes keeps its minus in "-00:30" although the hour part is zero.
void AppendOffset(std::string& out, int64_t minutes, int form) {
    out += minutes < 0 ? '-' : '+';
    int64_t a = std::llabs(minutes);
    AppendNumber(out, a / 60, form == 1 ? 1 : 2);
    if (form >= 3) {
        out += ':';
        AppendNumber(out, a % 60, 2);
    }
}

// Each case appends its text and leaves in n the number of pattern characters it used, which the
// loop then skips. n must stay at least 1, or the loop would not end.
void FormatCustom(std::string& out, const DateTime& value, std::string_view pattern, const Culture& culture) {
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        int n = 1;
        switch (c) {
        case 'd':
            n = RepeatCount(pattern, i);
            if (n <= 2)
                AppendNumber(out, value.Day(), n);
            else
                out += (n == 3 ? culture.AbbreviatedDayNames
                               : culture.DayNames)[static_cast<int>(value.DayOfWeek())];
            break;
        case 'M':
            n = RepeatCount(pattern, i);
            if (n <= 2)
                AppendNumber(out, value.Month(), n);
            else
                out += (n == 3 ? culture.AbbreviatedMonthNames : culture.MonthNames)[value.Month() - 1];
            break;
        case 'y':
            n = RepeatCount(pattern, i);
            // One or two letters write the year within its century: 2005 is "5" for "y" and "05"
            // for "yy".
            if (n <= 2)
                AppendNumber(out, value.Year() % 100, n);
            else
                AppendNumber(out, value.Year(), n);
            break;
        case 'h':
            n = RepeatCount(pattern, i);
            AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, n >= 2 ? 2 : 1);
            break;
        case 'H':
            n = RepeatCount(pattern, i);
            AppendNumber(out, value.Hour(), n >= 2 ? 2 : 1);
            break;
        case 'm':
            n = RepeatCount(pattern, i);
            AppendNumber(out, value.Minute(), n >= 2 ? 2 : 1);
            break;
        case 's':
            n = RepeatCount(pattern, i);
            AppendNumber(out, value.Second(), n >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F': {
            n = RepeatCount(pattern, i);
            int digits = n > 7 ? 7 : n;
            int64_t fraction = value.FractionTicks();
            // Drops the places not asked for, without rounding: 1234567 ticks under "fff" are
            // divided by 10 four times, giving 123. Rounding up could need a carry into the
            // seconds.
            for (int k = digits; k < 7; ++k)
                fraction /= 10;
            if (c == 'f') {
                AppendNumber(out, fraction, digits);
            } else {
                // Lowers digits together with the value so that leading zeros survive: 500000
                // ticks under "FFF" arrive as 50 with three digits and leave as 5 with two,
                // written "05".
                while (digits > 0 && fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                if (digits > 0)
                    AppendNumber(out, fraction, digits);
                else if (!out.empty() && out.back() == '.')
                    out.pop_back(); // "ss.FFF" of a whole second drops the point too
            }
            break;
        }
        case 't': {
            n = RepeatCount(pattern, i);
            const std::string& designator = value.Hour() < 12 ? culture.AMDesignator : culture.PMDesignator;
            if (n == 1) {
                if (!designator.empty())
                    out += designator.front();
            } else {
                out += designator;
            }
            break;
        }
        case 'K':
            // An Unspecified value writes nothing here, whereas 'z' gives it an offset.
            if (value.Kind() == DateTimeKind::Utc)
                out += 'Z';
            else if (value.Kind() == DateTimeKind::Local)
                AppendOffset(out, OffsetMinutes(value), 3);
            break;
        case 'z':
            n = RepeatCount(pattern, i);
            AppendOffset(out, OffsetMinutes(value), n >= 3 ? 3 : n);
            break;
        case 'g':
            n = RepeatCount(pattern, i);
            out += "A.D.";
            break;
        case ':':
            out += culture.TimeSeparator;
            break;
        case '/':
            out += culture.DateSeparator;
            break;
        case '\'':
        case '"': {
            size_t k = i + 1;
            while (k < pattern.size() && pattern[k] != c) {
                if (pattern[k] == '\\' && k + 1 < pattern.size())
                    ++k;
                out += pattern[k];
                ++k;
            }
            // Counts the opening quote, the contents and the closing quote if there is one: 'GMT'
            // uses 5 characters. An unclosed quote runs to the end of the pattern.
            n = static_cast<int>(k - i) + (k < pattern.size() ? 1 : 0);
            break;
        }
        case '%':
            // "%d" is the custom "d"; the '%' itself writes nothing.
            break;
        case '\\':
            if (i + 1 < pattern.size()) {
                out += pattern[i + 1];
                n = 2;
            }
            break;
        default:
            out += c;
            break;
        }
        i += static_cast<size_t>(n);
    }
}

// Stops after maxDigits digits and leaves pos behind the last one read: "123" with a limit of 2
// gives 12 and leaves "3" for the caller's next check. The limits used here, 2 and 4, keep v far
// from overflow. Without a digit, out is 0 and the result false.
bool ParseDigits(std::string_view s, size_t& pos, int maxDigits, int& out, int* count = nullptr) {
    int v = 0, k = 0;
    while (pos < s.size() && k < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + (s[pos] - '0');
        ++pos;
        ++k;
    }
    if (count)
        *count = k;
    out = v;
    return k > 0;
}

} // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view pattern, const Culture& culture) {
    std::string scratch;
    if (pattern.empty())
        pattern = "G";
    // Only a lone character can name a standard pattern, which is why "%d" reaches the custom "d".
    // A letter without a standard pattern, such as "h", falls through to the custom path.
    if (pattern.size() == 1) {
        std::string_view standard = StandardPattern(pattern[0], culture, scratch);
        if (!standard.empty()) {
            std::string out;
            FormatCustom(out, value, standard,
                         (pattern[0] == 'r' || pattern[0] == 'R') ? Culture::Invariant() : culture);
            return out;
        }
    }
    std::string out;
    FormatCustom(out, value, pattern, culture);
    return out;
}

std::string DateTimeFormat::FormatComposite(std::string_view format, const DateTime& value,
                                            const Culture& culture) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are tested before the placeholder, so "{{0}}" comes out as "{0}".
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{' && format.substr(i).starts_with("{0")) {
            // The placeholder ends at the first '}', so its pattern cannot contain one. Forms
            // other than "{0}" and "{0:...}", such as "{0,10}", are copied as text.
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) {
                out += format.substr(i);
                break;
            }
            std::string_view inner = format.substr(i + 2, close - i - 2);
            if (inner.empty())
                out += Format(value, "G", culture);
            else if (inner.front() == ':')
                out += Format(value, inner.substr(1), culture);
            else
                out += format.substr(i, close - i + 1);
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::optional<DateTime> DateTimeFormat::TryParse(std::string_view text, const Culture& culture) {
    // Text such as "2025-03-05" is thus read the same way under any culture. This path can return
    // a Utc or Local value; the numeric path below gives Unspecified.
    if (auto iso = DateTime::TryParseIso(text))
        return iso;
    auto white = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (!text.empty() && white(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && white(text.back()))
        text.remove_suffix(1);

    // The order of day, month and year in the culture's short date pattern.
    std::vector<char> order;
    // A run of one letter becomes a single entry, so "dd.MM.yyyy" gives d, M, y.
    for (char ch : culture.ShortDatePattern) {
        char part = ch == 'd' ? 'd' : ch == 'M' ? 'M' : ch == 'y' ? 'y' : '\0';
        if (part != '\0' && (order.empty() || order.back() != part))
            order.push_back(part);
    }
    if (order.size() != 3)
        order = {'M', 'd', 'y'};

    size_t pos = 0;
    int numbers[3] = {0, 0, 0};
    int yearDigits = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // An empty separator is ruled out because starts_with would accept it, and "1234"
            // could then split into 12 and 34.
            if (!culture.DateSeparator.empty() && text.substr(pos).starts_with(culture.DateSeparator))
                pos += culture.DateSeparator.size();
            else if (pos < text.size() && (text[pos] == '/' || text[pos] == '-' || text[pos] == '.'))
                ++pos;
            else
                return std::nullopt;
        }
        int count = 0;
        if (!ParseDigits(text, pos, order[k] == 'y' ? 4 : 2, numbers[k], &count))
            return std::nullopt;
        if (order[k] == 'y')
            yearDigits = count;
    }
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        (order[k] == 'd' ? day : order[k] == 'M' ? month : year) = numbers[k];
    }
    // The pivot is 50: 49 becomes 2049 and 50 becomes 1950. A single digit counts as well, so 5 is
    // 2005, while three digits are refused.
    if (yearDigits <= 2)
        year += year < 50 ? 2000 : 1900;
    else if (yearDigits != 4)
        return std::nullopt;
    // A trailing separator as in "5.3.2025." is allowed.
    if (pos < text.size() && text.substr(pos) == culture.DateSeparator)
        pos = text.size();

    int hour = 0, minute = 0, second = 0;
    if (pos < text.size()) {
        if (!white(text[pos]))
            return std::nullopt;
        while (pos < text.size() && white(text[pos]))
            ++pos;
        if (!ParseDigits(text, pos, 2, hour))
            return std::nullopt;
        auto separator = [&]() {
            if (!culture.TimeSeparator.empty() && text.substr(pos).starts_with(culture.TimeSeparator)) {
                pos += culture.TimeSeparator.size();
                return true;
            }
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
                return true;
            }
            return false;
        };
        if (!separator() || !ParseDigits(text, pos, 2, minute))
            return std::nullopt;
        // A separator after the minutes commits the text to seconds, so "9:15:" fails.
        if (separator() && !ParseDigits(text, pos, 2, second))
            return std::nullopt;
        while (pos < text.size() && white(text[pos]))
            ++pos;
        if (pos < text.size()) {
            std::string_view rest = text.substr(pos);
            // rest is never empty, so an empty designator matches nothing.
            bool pm = EqualsIgnoreCase(rest, culture.PMDesignator);
            bool am = EqualsIgnoreCase(rest, culture.AMDesignator);
            if (!am && !pm) {
                am = EqualsIgnoreCase(rest, "AM");
                pm = EqualsIgnoreCase(rest, "PM");
            }
            if ((!am && !pm) || hour < 1 || hour > 12)
                return std::nullopt;
            // 12 wraps to 0 before the afternoon half is added: 12 AM is 0, 12 PM is 12 and 3 PM
            // is 15.
            hour = hour % 12 + (pm ? 12 : 0);
        }
    }
    // Values that fit the digit limits but not the calendar, such as month 13 or minute 75, are
    // rejected here.
    return DateTime::TryCreate(year, month, day, hour, minute, second);
}

} // namespace Zorva
