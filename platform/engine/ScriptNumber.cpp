/*
 * Turns the text of a command's argument into a number within limits. Read and ReadWhole both go
 * through Parse, which settles whether the text is a decimal number at all, then apply their own
 * range; a refusal ends in Refuse, which words the message. The out parameter is written only on
 * success, so the caller's earlier value survives a refusal.
 */
#include "platform/engine/ScriptNumber.h"

#include <charconv>
#include <cmath>

namespace Zorva {

namespace {

// Decimal text only: from_chars would also take "nan" and "inf".
bool Parse(std::string_view text, double& out) {
    if (text.empty())
        return false;
    for (char c : text) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed)
            return false;
    }
    // from_chars takes no leading plus, so one is dropped here: "+5" reads as 5, while "+" and
    // "+-5" are refused.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return false;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1-2" passes the character check, but from_chars stops at the minus, so end falls short of
    // the text's end.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

std::string NumberText(double value) {
    char buffer[32];
    // Fixed notation shows a limit of 1000000 in full; the shortest form would be "1e+06".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

bool Refuse(std::string_view text, std::string_view name, std::string_view kind, double min, double max,
            std::string& why) {
    why = std::string(name) + " must be " + std::string(kind) + " from " + NumberText(min) + " to " +
          NumberText(max) + ", not '" + std::string(text) + "'";
    return false;
}

} // namespace

bool ScriptNumber::Read(std::string_view text, std::string_view name, double min, double max, double& out,
                        std::string& why) {
    double value = 0;
    if (!Parse(text, value) || value < min || value > max)
        return Refuse(text, name, "a number", min, max, why);
    out = value == 0 ? 0 : value; // no negative zero
    return true;
}

bool ScriptNumber::ReadWhole(std::string_view text, std::string_view name, int min, int max, int& out,
                             std::string& why) {
    double value = 0;
    // The range check comes before the cast to int, which is undefined for a value that does not
    // fit. "1e3" passes as 1000.
    if (!Parse(text, value) || value < min || value > max || value != std::trunc(value))
        return Refuse(text, name, "a whole number", min, max, why);
    out = static_cast<int>(value);
    return true;
}

} // namespace Zorva
