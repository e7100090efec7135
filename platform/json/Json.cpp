/*
 * Turns text into integers, doubles and booleans, and writes the log lines for JSON that could not
 * be read or written. The three parsers trim surrounding white space, must use up the whole
 * remaining text and report failure by returning false, without logging. They take bare text
 * rather than JSON tokens, so they accept forms the JSON grammar does not, such as a leading plus
 * or "TRUE".
 */
#include "platform/json/Json.h"

#include "platform/base/Log.h"
#include "platform/base/TextCase.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Zorva::JsonDetail {

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

// std::from_chars takes a minus but no plus, so one plus is removed first: "+5" gives 5, while
// "+-5" is refused. "12x" stops before the end and a value beyond int64 reports an error, so both
// return false.
bool ParseIntegerText(std::string_view text, int64_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            return false; // one sign at most
    }
    if (text.empty())
        return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseDoubleText(std::string_view text, double& out) {
    text = Trim(text);
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "+Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    // Hexadecimal and the bare words from_chars also knows are not numbers here.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stores nothing when the value does not fit, so out is chosen here by the
    // exponent's sign: "1e999" gives infinity, "1e-999" zero and "-1e-999" negative zero.
    if (result.ec == std::errc::result_out_of_range && result.ptr == text.data() + text.size()) {
        size_t e = text.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        out = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (text.front() == '-')
            out = -out;
        return true;
    }
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseBoolText(std::string_view text, bool& out) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

std::string IntegerKeyText(int64_t value) {
    return std::to_string(value);
}

void LogDecodeFailure(std::string_view what, const JsonError& error) {
    Log::Warning("Could not read " + std::string(what) + " from JSON: " + error.Message + " (offset " +
                 std::to_string(error.Offset) + ")");
}

void LogEncodeFailure() {
    Log::Error("Could not write JSON: the value nests too deep (a reference cycle?)");
}

} // namespace Zorva::JsonDetail
