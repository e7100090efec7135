/*
 * Turns values into JSON text appended to the caller's string. Every key and value first passes
 * through BeforeValue, which decides whether a comma is due, and then appends its own text.
 * Nesting is a stack of flags, one for the root and one for each open array or object. Value walks
 * a JsonValue tree through the same public methods, so commas and depth are handled alike for
 * trees and single calls. Once nesting gets too deep, _failed stays set and the text is left
 * incomplete, so check Failed() before using it.
 */
#include "platform/json/JsonWriter.h"

#include "platform/json/JsonValue.h"
#include "platform/json/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Zorva {

namespace {

// Lays out the shortest round-trip digits in plain notation ("0.001", "123.0"), or as "d.dddE+XX"
// when the decimal exponent reaches past max(digits, precision) or the value is below 1E-04.
template <typename F>
void AppendFloating(std::string& out, F value, int precision) {
    // JSON numbers have no form for NaN or the infinities, so these go out as quoted strings.
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    if (value == 0) {
        // -0.0 equals 0, so only signbit can tell which sign to write.
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    size_t e = sci.find('e');
    std::string digits;
    digits += sci[0];
    // The text is "1e+20" or "1.25e+00": with 'e' at index 1 there is no fraction, otherwise the
    // fraction starts after the point at index 2.
    if (e > 1)
        digits.append(sci.substr(2, e - 2));
    int exponent = 0;
    // from_chars rejects a leading '+', so it is skipped; a '-' is read as part of the number.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    int count = static_cast<int>(digits.size());
    int scale = exponent + 1; // digits before the decimal point
    // A long digit string raises the limit: 1234567890123456 stays plain with its 16 digits, while
    // 1 followed by 15 zeros has scale 16 against a limit of 15 and becomes 1E+15.
    int maxDigits = count > precision ? count : precision;

    if (negative)
        out += '-';
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10)
            out += '0';
        out += std::to_string(a);
        return;
    }
    // For 0.001 the digits are "1" and the exponent is -3, so scale is -2 and two zeros go between
    // "0." and the digit.
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
        return;
    }
    // For 1200 the digits are "12" and scale is 4, so two zeros fill up the whole number before
    // ".0".
    if (count <= scale) {
        out += digits;
        out.append(static_cast<size_t>(scale - count), '0');
        out += ".0";
        return;
    }
    out.append(digits, 0, static_cast<size_t>(scale));
    out += '.';
    out.append(digits, static_cast<size_t>(scale), std::string::npos);
}

constexpr char HexDigits[] = "0123456789abcdef";

// Writes exactly four hex digits, so cp must not exceed 0xFFFF; the callers here pass control
// characters, U+0085, U+2028 and U+2029.
void AppendUnicodeEscape(std::string& out, unsigned cp) {
    out += "\\u";
    out += HexDigits[(cp >> 12) & 0xF];
    out += HexDigits[(cp >> 8) & 0xF];
    out += HexDigits[(cp >> 4) & 0xF];
    out += HexDigits[cp & 0xF];
}

} // namespace

JsonWriter::JsonWriter(std::string& out, int maxDepth) : _out(out), _maxDepth(maxDepth) {
    // The root's flag is never popped, which keeps _started.back() valid in BeforeValue.
    _started.push_back(0);
}

void JsonWriter::BeforeValue() {
    // A value right after its key belongs to the same member, so it takes no comma and leaves the
    // flag alone; Key has already set it.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    uint8_t& started = _started.back();
    if (started)
        _out += ',';
    started = 1;
}

bool JsonWriter::BeginObject() {
    // The root entry counts in the size, so a _maxDepth of 1 allows one open container and refuses
    // a second inside it. The test comes before BeforeValue so that a refused call writes nothing.
    if (static_cast<int>(_started.size()) > _maxDepth) {
        _failed = true;
        return false;
    }
    BeforeValue();
    _out += '{';
    _started.push_back(0);
    return true;
}

void JsonWriter::EndObject() {
    _out += '}';
    if (_started.size() > 1)
        _started.pop_back();
}

bool JsonWriter::BeginArray() {
    if (static_cast<int>(_started.size()) > _maxDepth) {
        _failed = true;
        return false;
    }
    BeforeValue();
    _out += '[';
    _started.push_back(0);
    return true;
}

void JsonWriter::EndArray() {
    _out += ']';
    if (_started.size() > 1)
        _started.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendString(_out, name);
    _out += ':';
    _afterKey = true;
}

void JsonWriter::Null() {
    BeforeValue();
    _out += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof(buf), value);
    _out.append(buf, static_cast<size_t>(result.ptr - buf));
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendDouble(_out, value);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendFloat(_out, value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendString(_out, value);
}

void JsonWriter::Value(const JsonValue& value) {
    switch (value.GetType()) {
    case JsonValue::Type::Null:
        Null();
        break;
    case JsonValue::Type::Bool:
        Bool(value.AsBool());
        break;
    case JsonValue::Type::Int:
        Int(value.AsInt());
        break;
    case JsonValue::Type::Double:
        Double(value.AsDouble());
        break;
    case JsonValue::Type::String:
        String(value.AsString());
        break;
    case JsonValue::Type::Array:
        if (!BeginArray())
            return;
        for (const auto& element : value.AsArray()) {
            Value(element);
            // Leaves without the closing bracket; the outer levels see _failed too and stop the
            // same way.
            if (_failed)
                return;
        }
        EndArray();
        break;
    case JsonValue::Type::Object:
        if (!BeginObject())
            return;
        for (const auto& [key, member] : value.AsObject()) {
            Key(key);
            Value(member);
            if (_failed)
                return;
        }
        EndObject();
        break;
    }
}

void JsonWriter::AppendDouble(std::string& out, double value) {
    // 15 here and 7 for floats only choose between plain and exponent notation; the digits are
    // never rounded to them.
    AppendFloating(out, value, 15);
}

void JsonWriter::AppendFloat(std::string& out, float value) {
    // Stays in float so that 0.1f gives 0.1; widened to double first, it would give
    // 0.10000000149011612.
    AppendFloating(out, value, 7);
}

void JsonWriter::AppendString(std::string& out, std::string_view value) {
    out += '"';
    // Bytes are compared as unsigned, since a signed char would make those from 0x80 up negative
    // and fail the range tests.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(value.data());
    const unsigned char* end = p + value.size();
    while (p < end) {
        const unsigned char* run = p;
        // Runs of plain ASCII are copied in one append; the loop stops at a byte that needs
        // escaping or starts a multi-byte sequence.
        while (p < end && *p >= 0x20 && *p != '"' && *p != '\\' && *p < 0x80)
            ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (p >= end)
            break;
        unsigned char c = *p;
        if (c >= 0x80) {
            unsigned cp = 0;
            size_t n = Utf8SequenceLength(p, end, &cp);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                // Only one byte is skipped, so decoding resumes at the next one and a valid
                // character after a bad byte is kept.
                ++p;
            } else if (cp == 0x85 || cp == 0x2028 || cp == 0x2029) {
                AppendUnicodeEscape(out, cp);
                p += n;
            } else {
                out.append(reinterpret_cast<const char*>(p), n);
                p += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            AppendUnicodeEscape(out, c);
            break;
        }
        ++p;
    }
    out += '"';
}

} // namespace Zorva
