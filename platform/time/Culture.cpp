/*
 * Builds the table of built-in cultures and holds the current one for the process. Each Make
 * function starts from the defaults or from a related culture and overrides what differs, so a
 * change to a base reaches the cultures made from it. Lookups return copies, which callers may
 * change freely. The current culture sits behind a mutex and is replaced as a whole.
 */
#include "platform/time/Culture.h"

#include "platform/base/TextCase.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace Zorva {

namespace {

const std::array<std::string, 12> EnglishMonths = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
const std::array<std::string, 12> EnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday is at index 0, which is also the number DateTime::DayOfWeek computes for it; the day
// arrays of the other cultures need the same order.
const std::array<std::string, 7> EnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> EnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

Culture MakeEnUs() {
    Culture c;
    c.MonthNames = EnglishMonths;
    c.AbbreviatedMonthNames = EnglishMonthsShort;
    c.DayNames = EnglishDays;
    c.AbbreviatedDayNames = EnglishDaysShort;
    return c;
}

// Keeps the English names and the number separators of en-US but writes dates and times with fixed
// widths and a 24-hour clock: 5 March 2024, 15:07 is "03/05/2024" and "15:07".
Culture MakeInvariant() {
    Culture c = MakeEnUs();
    c.Name = "";
    c.ThreeLetterLanguageName = "ivl";
    c.TwoLetterLanguageName = "iv";
    c.ShortDatePattern = "MM/dd/yyyy";
    c.LongDatePattern = "dddd, dd MMMM yyyy";
    c.ShortTimePattern = "HH:mm";
    c.LongTimePattern = "HH:mm:ss";
    c.MonthDayPattern = "MMMM dd";
    c.YearMonthPattern = "yyyy MMMM";
    c.PercentPositivePattern = 0;
    c.PercentNegativePattern = 0;
    return c;
}

// Decimal comma, a dot between thousands, the percent sign after a blank (es-ES, de-DE).
void UseDecimalComma(Culture& c) {
    // With these, 1234.5 is written "1.234,5". Both separators have to change together, or the
    // same character would stand for both.
    c.NumberDecimalSeparator = ",";
    c.NumberGroupSeparator = ".";
    c.PercentPositivePattern = 0;
    c.PercentNegativePattern = 0;
}

// Whatever is not set here stays as in en-US, among it the names, the number separators and the
// percent patterns.
Culture MakeEnGb() {
    Culture c = MakeEnUs();
    c.Name = "en-GB";
    c.ShortDatePattern = "dd/MM/yyyy";
    c.LongDatePattern = "dd MMMM yyyy";
    c.ShortTimePattern = "HH:mm";
    c.LongTimePattern = "HH:mm:ss";
    c.MonthDayPattern = "d MMMM";
    return c;
}

// Base of es-ES, es-MX and es-US, with the name given by the caller. It sets the 24-hour clock and
// the decimal comma of Spain, which the two American cultures then override.
Culture MakeSpanish(std::string name) {
    Culture c;
    c.Name = std::move(name);
    c.ThreeLetterLanguageName = "spa";
    c.TwoLetterLanguageName = "es";
    c.AMDesignator = "a. m.";
    c.PMDesignator = "p. m.";
    c.MonthNames = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    c.AbbreviatedMonthNames = {"ene", "feb", "mar", "abr", "may", "jun",
                               "jul", "ago", "sep", "oct", "nov", "dic"};
    c.DayNames = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
    c.AbbreviatedDayNames = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    c.ShortDatePattern = "dd/MM/yyyy";
    // The quotes mark "de" as literal text; without them its d would be read as the day. 5 May
    // 2025 becomes "lunes, 5 de mayo de 2025".
    c.LongDatePattern = "dddd, d' de 'MMMM' de 'yyyy";
    c.ShortTimePattern = "H:mm";
    c.LongTimePattern = "H:mm:ss";
    c.MonthDayPattern = "d' de 'MMMM";
    c.YearMonthPattern = "MMMM' de 'yyyy";
    UseDecimalComma(c);
    return c;
}

// The Spanish of the Americas writes a decimal point, and the percent sign after a blank.
void UseAmericanSpanishNumbers(Culture& c) {
    c.NumberDecimalSeparator = ".";
    c.NumberGroupSeparator = ",";
}

Culture MakeEsMx() {
    Culture c = MakeSpanish("es-MX");
    // Has to follow MakeSpanish, which has just set the comma as decimal separator. Only the
    // separators are turned back; the percent patterns stay at 0.
    UseAmericanSpanishNumbers(c);
    // The tt brings in the designators set by MakeSpanish, and hh pads the hour: 15:05 is "03:05
    // p. m.".
    c.ShortTimePattern = "hh:mm tt";
    c.LongTimePattern = "hh:mm:ss tt";
    return c;
}

Culture MakeEsUs() {
    Culture c = MakeSpanish("es-US");
    UseAmericanSpanishNumbers(c);
    // Month first, unlike the other Spanish cultures: 4 July is "7/4", not "04/07".
    c.ShortDatePattern = "M/d/yyyy";
    c.ShortTimePattern = "h:mm tt";
    c.LongTimePattern = "h:mm:ss tt";
    return c;
}

Culture MakeDeDe() {
    Culture c;
    c.Name = "de-DE";
    c.ThreeLetterLanguageName = "deu";
    c.TwoLetterLanguageName = "de";
    // The short date pattern below spells out its own dots and does not rely on this separator.
    c.DateSeparator = ".";
    // Empty designators go with the 24-hour patterns below, which have no tt; a 12-hour pattern
    // would not tell morning from afternoon here.
    c.AMDesignator = "";
    c.PMDesignator = "";
    c.MonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    c.AbbreviatedMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                               "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    c.DayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    c.AbbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    c.ShortDatePattern = "dd.MM.yyyy";
    c.LongDatePattern = "dddd, d. MMMM yyyy";
    c.ShortTimePattern = "HH:mm";
    c.LongTimePattern = "HH:mm:ss";
    c.MonthDayPattern = "d. MMMM";
    UseDecimalComma(c);
    return c;
}

Culture MakeFrFr() {
    Culture c;
    c.Name = "fr-FR";
    c.ThreeLetterLanguageName = "fra";
    c.TwoLetterLanguageName = "fr";
    c.AMDesignator = "";
    c.PMDesignator = "";
    c.MonthNames = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    // Months that are short already, such as "mars" and "juin", carry no dot, so code must not
    // expect one at the end.
    c.AbbreviatedMonthNames = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                               "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
    c.DayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    c.AbbreviatedDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    c.ShortDatePattern = "dd/MM/yyyy";
    c.LongDatePattern = "dddd d MMMM yyyy";
    c.ShortTimePattern = "HH:mm";
    c.LongTimePattern = "HH:mm:ss";
    c.MonthDayPattern = "d MMMM";
    // Thousands apart by a narrow no-break space, the percent sign after one.
    UseDecimalComma(c);
    // Has to come after UseDecimalComma, which sets a dot here. The character is not an ASCII
    // blank, so code that splits or trims at ' ' does not find it.
    c.NumberGroupSeparator = "\u202F";
    return c;
}

// Names match in any letter case and with '_' for '-' ("en_us" is "en-US").
bool SameName(std::string_view a, std::string_view b) {
    // Works on copies, and both sides go through it, so it does not matter which of the two names
    // has the underscores.
    auto dashed = [](std::string_view name) {
        std::string out(name);
        std::replace(out.begin(), out.end(), '_', '-');
        return out;
    };
    return EqualsIgnoreCase(dashed(a), dashed(b));
}

// Value is null until the first SetCurrent. Mutex must be held for each read or write of it.
struct CurrentState {
    std::mutex Mutex;
    std::shared_ptr<const Culture> Value;
};

CurrentState& CurrentCultureState() {
    static CurrentState state;
    return state;
}

} // namespace

Culture::Culture() {
    MonthNames = EnglishMonths;
    AbbreviatedMonthNames = EnglishMonthsShort;
    DayNames = EnglishDays;
    AbbreviatedDayNames = EnglishDaysShort;
}

const Culture& Culture::EnUs() {
    static const Culture culture = MakeEnUs();
    return culture;
}

const Culture& Culture::Invariant() {
    static const Culture culture = MakeInvariant();
    return culture;
}

// The list is built once, on the first call, and searched in order; the caller gets a copy, so
// changing it leaves the built-in culture as it was.
std::optional<Culture> Culture::FindByName(std::string_view name) {
    static const std::vector<Culture> all = {MakeEnUs(), MakeInvariant(), MakeEnGb(), MakeSpanish("es-ES"),
                                             MakeEsMx(), MakeEsUs(),      MakeDeDe(), MakeFrFr()};
    for (const auto& culture : all) {
        if (SameName(culture.Name, name))
            return culture;
    }
    return std::nullopt;
}

// The copy is made while the lock is held, so a SetCurrent on another thread cannot change or free
// the culture halfway, and the result does not follow later changes.
Culture Culture::Current() {
    auto& state = CurrentCultureState();
    std::lock_guard lock(state.Mutex);
    return state.Value ? *state.Value : EnUs();
}

void Culture::SetCurrent(Culture culture) {
    auto& state = CurrentCultureState();
    std::lock_guard lock(state.Mutex);
    state.Value = std::make_shared<const Culture>(std::move(culture));
}

} // namespace Zorva
