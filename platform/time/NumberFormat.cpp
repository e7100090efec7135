/*
 * Writes a double as a percentage by working on its exact decimal digits as text. Multiplying by
 * 100 in floating point could round first and tip a half the wrong way, so the point is moved in
 * the text instead. The digits are then rounded, grouped and placed in the culture's pattern, with
 * the sign handled apart from them.
 */
#include "platform/time/NumberFormat.h"

#include "platform/time/Culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

namespace Zorva {

namespace {

// Enough fractional digits for the exact value of any double.
constexpr int ExactDigits = 1080;

// The digits of |value| × 100 rounded half away from zero to `decimals` places: the integer part and
// the fraction, as text.
void PercentDigits(double value, int decimals, std::string& whole, std::string& fraction) {
    // The largest double has 309 integer digits, so 400 leaves room for them and the point.
    std::vector<char> buffer(400 + ExactDigits);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::fixed, ExactDigits);
    std::string_view exact(buffer.data(), result.ec == std::errc() ? size_t(result.ptr - buffer.data()) : 0);
    size_t point = exact.find('.');
    std::string digits(exact.substr(0, point));
    std::string rest(point == std::string_view::npos ? std::string_view() : exact.substr(point + 1));
    // Times 100: two digits move across the point.
    digits += rest.substr(0, 2);
    rest.erase(0, 2);
    rest.resize(std::max<size_t>(rest.size(), size_t(decimals) + 1), '0');
    std::string kept = digits + rest.substr(0, size_t(decimals));
    // The first dropped digit decides alone, since the digits are exact: 0.125 without decimals
    // keeps "012", sees '5' and becomes "013".
    if (rest[size_t(decimals)] >= '5') {
        int i = int(kept.size()) - 1;
        // Carries through trailing nines. If all digits are nines, a new leading 1 is needed:
        // 9.99609375 without decimals goes from "999" to "1000".
        for (; i >= 0 && kept[size_t(i)] == '9'; --i)
            kept[size_t(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    whole = kept.substr(0, kept.size() - size_t(decimals));
    fraction = kept.substr(kept.size() - size_t(decimals));
    // Strips leading zeros, "013" to "13", but leaves one zero for values below one percent.
    size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
}

std::string Grouped(const std::string& whole, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" is split
        // before the 2 and the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += separator;
        out += whole[i];
    }
    return out;
}

} // namespace

std::string NumberFormat::Percent(double value, const Culture& culture) {
    return Percent(value, culture, culture.PercentDecimalDigits);
}

std::string NumberFormat::Percent(double value, const Culture& culture, int decimalDigits) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "∞" : culture.NegativeSign + "∞";
    int decimals = std::clamp(decimalDigits, 0, 99);
    std::string whole, fraction;
    PercentDigits(value, decimals, whole, fraction);
    std::string number = Grouped(whole, culture.NumberGroupSeparator);
    if (decimals > 0)
        number += culture.NumberDecimalSeparator + fraction;
    const std::string& percent = culture.PercentSymbol;
    // signbit also catches negative zero, and values that round to zero keep their minus.
    if (std::signbit(value)) {
        const std::string& minus = culture.NegativeSign;
        switch (culture.PercentNegativePattern) {
        case 0:
            return minus + number + " " + percent;
        case 2:
            return minus + percent + number;
        default:
            return minus + number + percent;
        }
    }
    switch (culture.PercentPositivePattern) {
    case 0:
        return number + " " + percent;
    case 2:
        return percent + number;
    case 3:
        return percent + " " + number;
    default:
        return number + percent;
    }
}

} // namespace Zorva
