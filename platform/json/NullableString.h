#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace Zorva {

// A string that may be null, as the service's records carry them. Null is not "": it reads from
// JSON null and is written back as null, so a record keeps the wire form it arrived in. Read as
// text it gives "" for null, so callers use it much like a std::string:
//
//     NullableString name;              // null
//     name = "Ada";                     // holds "Ada"
//     if (name.IsEmpty()) { ... }       // null or ""
//     std::string shown = "Hi " + name.Text();
//     SetTitle(name);                   // converts to const std::string& ("" for null)
//
// A text compares equal to the same text only: null equals no string, not even "".
class NullableString {
public:
    NullableString() = default;
    NullableString(std::nullptr_t) {}
    NullableString(std::string text) : _text(std::move(text)), _isNull(false) {}
    NullableString(std::string_view text) : _text(text), _isNull(false) {}
    // A null pointer gives null.
    NullableString(const char* text) : _text(text ? text : ""), _isNull(text == nullptr) {}

    bool IsNull() const { return _isNull; }
    // Null or "".
    bool IsEmpty() const { return _text.empty(); }
    // The text; "" for null.
    const std::string& Text() const { return _text; }
    operator const std::string&() const { return _text; }

    friend bool operator==(const NullableString& a, const NullableString& b) {
        return a._isNull == b._isNull && a._text == b._text;
    }
    friend bool operator==(const NullableString& a, const std::string& b) {
        return !a._isNull && a._text == b;
    }
    friend bool operator==(const NullableString& a, std::string_view b) { return !a._isNull && a._text == b; }
    friend bool operator==(const NullableString& a, const char* b) {
        return b ? !a._isNull && a._text == b : a._isNull;
    }

private:
    std::string _text;
    bool _isNull = true;
};

// The JSON form: null, or the text in quotes (what test failures print).
std::ostream& operator<<(std::ostream& out, const NullableString& value);

} // namespace Zorva
