#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

// The formatting data of a culture: its names, date and time separators, AM/PM designators (empty
// in many cultures), month and day names, the standard patterns and how numbers and percentages are
// written.
// Plain data: tests may copy one and change a member.
class Culture {
public:
    // en-US.
    Culture();

    static const Culture& EnUs();
    static const Culture& Invariant();
    // A built-in culture by name, case ignored: "en-US", "en-GB", "es-ES", "es-MX", "es-US",
    // "de-DE", "fr-FR", "" (invariant); nullopt for others.
    static std::optional<Culture> FindByName(std::string_view name);

    // The device culture used where none is passed; en-US until SetCurrent. Thread-safe.
    static Culture Current();
    static void SetCurrent(Culture culture);

    std::string Name = "en-US";
    // ISO 639-2 code: "eng", "spa", "deu", "fra".
    std::string ThreeLetterLanguageName = "eng";
    std::string TwoLetterLanguageName = "en";
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string AMDesignator = "AM";
    std::string PMDesignator = "PM";
    std::array<std::string, 12> MonthNames;
    std::array<std::string, 12> AbbreviatedMonthNames;
    // Sunday first.
    std::array<std::string, 7> DayNames;
    std::array<std::string, 7> AbbreviatedDayNames;
    std::string ShortDatePattern = "M/d/yyyy";
    std::string LongDatePattern = "dddd, MMMM d, yyyy";
    std::string ShortTimePattern = "h:mm tt";
    std::string LongTimePattern = "h:mm:ss tt";
    std::string MonthDayPattern = "MMMM d";
    std::string YearMonthPattern = "MMMM yyyy";

    // Numbers: "1,234.5" in en-US, "1.234,5" in es-ES.
    std::string NumberDecimalSeparator = ".";
    std::string NumberGroupSeparator = ",";
    std::string NegativeSign = "-";
    // Percentages ("{0:P}"): the pattern numbers of .NET, positive 0 "n %", 1 "n%", 2 "%n", 3 "% n";
    // negative 0 "-n %", 1 "-n%", 2 "-%n".
    int PercentPositivePattern = 1;
    int PercentNegativePattern = 1;
    int PercentDecimalDigits = 2;
    std::string PercentSymbol = "%";
};

} // namespace Zorva
