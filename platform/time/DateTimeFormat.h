#pragma once

#include "platform/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

class Culture;

// Date formatting by pattern and culture, and culture-aware reading.
class DateTimeFormat {
public:
    // A custom pattern ("M/d/yyyy", "h:mm tt", "MMMM d, yyyy", "dddd", ...) or a one-letter
    // standard one ("d", "D", "t", "T", "g", "G", "f", "F", "M", "y", "s", "u", "o", "r"; empty is "G").
    // "/" and ":" are the culture's separators, "tt" its AM/PM designator (may be empty);
    // quotes and backslash make literals. An unknown letter is written as it is.
    static std::string Format(const DateTime& value, std::string_view pattern, const Culture& culture);
    // A composite text: every "{0}" and "{0:pattern}" is replaced by the value formatted ("{0}" by
    // "G"); "{{" and "}}" give braces. Other text is copied.
    static std::string FormatComposite(std::string_view format, const DateTime& value,
                                       const Culture& culture);
    // ISO 8601 first (DateTime::TryParseIso), then numbers in the order of the culture's short
    // date pattern (day, month, year), separated by the culture's date separator, '/', '-' or '.',
    // optionally followed by a time "H:mm[:ss]" and an AM/PM designator (the culture's, or AM/PM).
    // Two-digit years are read as 1950..2049. The result is Unspecified.
    static std::optional<DateTime> TryParse(std::string_view text, const Culture& culture);
};

} // namespace Zorva
