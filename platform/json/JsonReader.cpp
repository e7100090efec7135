/*
 * Reads JSON text front to back through one moving position, handing out one value, member name or
 * element at a time. Peek classifies the next value by its first character and the matching read
 * consumes it. A container is opened with a Begin call, then stepped with NextMember or
 * NextElement, its values read or skipped in between, until the step returns false for the end or
 * an error; Failed tells which. Strings come out as views into the source text or into one shared
 * scratch buffer, so a caller must copy what it keeps.
 */
#include "platform/json/JsonReader.h"

#include "platform/base/HexDigit.h"
#include "platform/json/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace Zorva {

namespace {

// Ones has the lowest bit of each byte set and Highs the top bit, so eight characters can be
// tested in one operation.
constexpr uint64_t Ones = 0x0101010101010101ULL;
constexpr uint64_t Highs = 0x8080808080808080ULL;

// Nonzero exactly when some byte of x is zero. The borrow can also mark a 0x01 byte above a real
// zero, so the result answers whether, not where.
inline uint64_t ZeroBytes(uint64_t x) {
    return (x - Ones) & ~x & Highs;
}

// Whether any of the 8 bytes is '"', '\\' or non-ASCII.
inline bool HasSpecial(uint64_t w) {
    // The XOR turns a byte equal to the sought character into zero, which ZeroBytes detects; the
    // top bits find non-ASCII. Byte order does not matter for a yes or no.
    return ((w & Highs) | ZeroBytes(w ^ (Ones * '"')) | ZeroBytes(w ^ (Ones * '\\'))) != 0;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Picks one to four bytes by the size of cp: 0xE9 gives C3 A9. The caller has already replaced
// lone surrogates, so the three-byte branch does not receive them.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// U+FFFD in UTF-8, put in place of a malformed byte; lone surrogate escapes give the same
// character.
constexpr const char* Replacement = "\xEF\xBF\xBD";

// Needs exactly four hex digits within the text and sets out after the last one, so a failed call
// leaves it alone: "00e9" gives 0xE9.
bool Hex4(const char* p, const char* end, uint32_t& out) {
    if (end - p < 4)
        return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int h = HexDigitValue(p[i]);
        if (h < 0)
            return false;
        v = (v << 4) | static_cast<uint32_t>(h);
    }
    out = v;
    return true;
}

} // namespace

// Keeps pointers into text without copying it, so the characters must outlive the reader and the
// views it returns. The depth limit is forced into 1 to MaxDepthLimit.
JsonReader::JsonReader(std::string_view text, int maxDepth)
    : _begin(text.data()), _pos(text.data()), _end(text.data() + text.size()),
      _maxDepth(std::clamp(maxDepth, 1, JsonValue::MaxDepthLimit)) {
    // Depth is 1 inside the outermost container, so the deepest index is _maxDepth itself and
    // needs the extra slot.
    _started.resize(static_cast<size_t>(_maxDepth) + 1, 0);
}

// Looks at one character without checking the rest: "nul" is reported as Null and fails later in
// ReadNull. After an error the answer stays Invalid, which is how later reads come to fail.
JsonKind JsonReader::Peek() {
    if (_failed)
        return JsonKind::Invalid;
    SkipWhite();
    if (_pos >= _end)
        return JsonKind::Invalid;
    switch (*_pos) {
    case 'n':
        return JsonKind::Null;
    case 't':
    case 'f':
        return JsonKind::Bool;
    case '"':
        return JsonKind::String;
    case '{':
        return JsonKind::Object;
    case '[':
        return JsonKind::Array;
    default:
        return (*_pos == '-' || IsDigit(*_pos)) ? JsonKind::Number : JsonKind::Invalid;
    }
}

bool JsonReader::Fail(std::string_view message) {
    return FailAt(Offset(), message);
}

// Keeps the first error, so the more general Fail calls made while unwinding cannot replace the
// message and offset of the real cause.
bool JsonReader::FailAt(size_t offset, std::string_view message) {
    if (!_failed) {
        _failed = true;
        _error.Message = std::string(message);
        _error.Offset = offset;
    }
    return false;
}

void JsonReader::AddPathMember(std::string_view name) {
    _path.emplace_back(name);
}

void JsonReader::AddPathIndex(size_t index) {
    std::string segment(1, '[');
    segment += std::to_string(index);
    segment += ']';
    _path.push_back(std::move(segment));
}

JsonError JsonReader::Error() const {
    JsonError error = _error;
    if (!_path.empty()) {
        std::string path;
        // Segments were added innermost first, so they are joined backwards: "Expiration", "[2]",
        // "Tickets" becomes "Tickets[2].Expiration", with no dot before an index.
        for (auto it = _path.rbegin(); it != _path.rend(); ++it) {
            if (!path.empty() && it->front() != '[')
                path += '.';
            path += *it;
        }
        error.Message += " at " + path;
    }
    return error;
}

// Whatever follows the four letters is not examined: for "nullx" the x is refused by the next
// container step or by Finish.
bool JsonReader::ReadNull() {
    if (Peek() == JsonKind::Null && _end - _pos >= 4 && std::memcmp(_pos, "null", 4) == 0) {
        _pos += 4;
        return true;
    }
    return Fail("expected null");
}

bool JsonReader::ReadBool(bool& out) {
    if (Peek() == JsonKind::Bool) {
        if (_end - _pos >= 4 && std::memcmp(_pos, "true", 4) == 0) {
            _pos += 4;
            out = true;
            return true;
        }
        if (_end - _pos >= 5 && std::memcmp(_pos, "false", 5) == 0) {
            _pos += 5;
            out = false;
            return true;
        }
    }
    return Fail("expected true or false");
}

// Checks the grammar by hand, because from_chars would also take forms such as "01" or "1.", and
// gathers the integer value on the way. On a grammar error _pos moves to the offending character,
// so the reported offset points there.
bool JsonReader::ReadNumber(JsonNumber& out) {
    if (Peek() != JsonKind::Number)
        return Fail("expected a number");
    const char* start = _pos;
    const char* p = _pos;
    bool negative = *p == '-';
    if (negative)
        ++p;
    if (p >= _end || !IsDigit(*p)) {
        _pos = p;
        return Fail("invalid number");
    }
    uint64_t magnitude = 0;
    bool overflow = false;
    if (*p == '0') {
        ++p;
        if (p < _end && IsDigit(*p)) {
            _pos = p;
            return Fail("invalid number: leading zero");
        }
    } else {
        while (p < _end && IsDigit(*p)) {
            unsigned digit = static_cast<unsigned>(*p - '0');
            // Tests before multiplying, so magnitude cannot wrap. At 1844674407370955161 a further
            // digit 5 still fits uint64, but for 6 the bound drops to 1844674407370955160 and
            // overflow is set. Scanning goes on to find the number's end.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
                overflow = true;
            else
                magnitude = magnitude * 10 + digit;
            ++p;
        }
    }
    bool integer = true;
    if (p < _end && *p == '.') {
        integer = false;
        ++p;
        if (p >= _end || !IsDigit(*p)) {
            _pos = p;
            return Fail("invalid number: digit expected after the point");
        }
        while (p < _end && IsDigit(*p))
            ++p;
    }
    if (p < _end && (*p == 'e' || *p == 'E')) {
        integer = false;
        ++p;
        if (p < _end && (*p == '+' || *p == '-'))
            ++p;
        if (p >= _end || !IsDigit(*p)) {
            _pos = p;
            return Fail("invalid number: digit expected in the exponent");
        }
        while (p < _end && IsDigit(*p))
            ++p;
    }
    out.Text = std::string_view(start, static_cast<size_t>(p - start));
    constexpr uint64_t MaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // The negative range reaches one further than the positive: -9223372036854775808 is an
    // integer, while 9223372036854775808 is read as a double.
    if (integer && !overflow && (magnitude <= MaxPositive || (negative && magnitude == MaxPositive + 1))) {
        out.IsInteger = true;
        // Negating while still unsigned avoids overflow for the lowest int64, whose magnitude has
        // no positive int64 counterpart.
        out.Int = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
        out.Double = static_cast<double>(out.Int);
    } else {
        out.IsInteger = false;
        out.Int = 0;
        double value = 0.0;
        auto result = std::from_chars(start, p, value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too large gives infinity, too small zero.
            const char* e = std::find_if(start, p, [](char c) { return c == 'e' || c == 'E'; });
            // from_chars leaves value unset here, so the exponent's sign decides: "1e400" becomes
            // infinity and "1e-400" zero.
            bool tiny = e != p && e + 1 < p && e[1] == '-';
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
            if (negative)
                value = -value;
        } else if (result.ec != std::errc()) {
            return Fail("invalid number");
        }
        out.Double = value;
    }
    _pos = p;
    return true;
}

bool JsonReader::ReadString(std::string& out) {
    std::string_view view;
    if (!ReadStringView(view))
        return false;
    out.assign(view.data(), view.size());
    return true;
}

bool JsonReader::ReadStringView(std::string_view& out) {
    if (Peek() != JsonKind::String)
        return Fail("expected a string");
    return ScanString(out);
}

// Returns a view straight into the source text when nothing needs changing. The first backslash or
// malformed UTF-8 byte hands the whole string to DecodeString, which begins again at start.
bool JsonReader::ScanString(std::string_view& out) {
    // _pos is at the opening quote.
    const char* start = ++_pos;
    const char* p = start;
    while (true) {
        // Skips eight plain ASCII characters at a time. A block with a special byte, or a tail
        // shorter than eight, goes on to the single-character steps below; memcpy permits the
        // unaligned load.
        while (_end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (HasSpecial(w))
                break;
            p += 8;
        }
        if (p >= _end) {
            _pos = _end;
            return Fail("unterminated string");
        }
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') {
            out = std::string_view(start, static_cast<size_t>(p - start));
            _pos = p + 1;
            return true;
        }
        if (c == '\\')
            return DecodeString(start, out);
        if (c >= 0x80) {
            size_t n = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                          reinterpret_cast<const unsigned char*>(_end));
            if (n == 0)
                return DecodeString(start, out);
            p += n;
            continue;
        }
        ++p;
    }
}

// Builds the string in _scratch and returns a view of it, so the next string that needs decoding
// overwrites this one. A member name obtained this way must be copied before its value is read.
bool JsonReader::DecodeString(const char* start, std::string_view& out) {
    _scratch.clear();
    const char* p = start;
    while (true) {
        const char* run = p;
        // Plain characters are gathered into a run and appended together instead of one by one.
        while (p < _end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) < 0x80)
            ++p;
        _scratch.append(run, static_cast<size_t>(p - run));
        if (p >= _end) {
            _pos = _end;
            return Fail("unterminated string");
        }
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') {
            _pos = p + 1;
            out = _scratch;
            return true;
        }
        if (c >= 0x80) {
            size_t n = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                          reinterpret_cast<const unsigned char*>(_end));
            if (n == 0) {
                // Moves on by a single byte, so that valid text directly after a malformed byte is
                // still kept.
                _scratch += Replacement;
                ++p;
            } else {
                _scratch.append(p, n);
                p += n;
            }
            continue;
        }
        // A backslash escape.
        if (_end - p < 2) {
            _pos = _end;
            return Fail("unterminated string");
        }
        char e = p[1];
        p += 2;
        switch (e) {
        case '"':
            _scratch += '"';
            break;
        case '\\':
            _scratch += '\\';
            break;
        case '/':
            _scratch += '/';
            break;
        case 'b':
            _scratch += '\b';
            break;
        case 'f':
            _scratch += '\f';
            break;
        case 'n':
            _scratch += '\n';
            break;
        case 'r':
            _scratch += '\r';
            break;
        case 't':
            _scratch += '\t';
            break;
        case 'u': {
            uint32_t cp = 0;
            if (!Hex4(p, _end, cp)) {
                _pos = p;
                return Fail("invalid \\u escape");
            }
            p += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                uint32_t low = 0;
                if (_end - p >= 6 && p[0] == '\\' && p[1] == 'u' && Hex4(p + 2, _end, low) && low >= 0xDC00 &&
                    low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    p += 6;
                } else {
                    cp = 0xFFFD; // a lone high surrogate
                }
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                cp = 0xFFFD; // a lone low surrogate
            }
            AppendUtf8(_scratch, cp);
            break;
        }
        default:
            // Steps back over the two characters already passed, so the error offset is that of
            // the backslash.
            _pos = p - 2;
            return Fail("invalid escape in string");
        }
    }
}

bool JsonReader::Enter(char open) {
    // A kind other than Invalid also means _pos is before _end, so reading *_pos is within the
    // text.
    if (Peek() == JsonKind::Invalid || *_pos != open)
        return Fail(open == '{' ? "expected an object" : "expected an array");
    // Checked before _depth grows, which keeps the index into _started in range and bounds the
    // recursion of SkipValue and ReadValueAt.
    if (_depth >= _maxDepth)
        return Fail("nesting deeper than " + std::to_string(_maxDepth));
    ++_pos;
    ++_depth;
    // An earlier container at this depth may have left the flag set: in [[1],[2]] the second inner
    // array would otherwise demand a comma before 2.
    _started[static_cast<size_t>(_depth)] = 0;
    return true;
}

bool JsonReader::BeginObject() {
    return Enter('{');
}
bool JsonReader::BeginArray() {
    return Enter('[');
}

// Shared step of NextMember and NextElement: consumes the closing character and leaves the
// container, or consumes the comma due before a further entry. It returns true without checking
// that an entry follows, so both callers have to refuse "{,}" or "[1,]" themselves or through the
// value read next.
bool JsonReader::NextInContainer(char close) {
    if (_failed)
        return false;
    SkipWhite();
    if (_pos >= _end)
        return Fail(close == '}' ? "unterminated object" : "unterminated array");
    uint8_t& started = _started[static_cast<size_t>(_depth)];
    if (*_pos == close) {
        ++_pos;
        // Going back up makes the parent's flag current again; it is already set, so the parent
        // next expects a comma or its own end.
        --_depth;
        return false;
    }
    if (started) {
        if (*_pos != ',')
            return Fail(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        ++_pos;
        SkipWhite();
    }
    started = 1;
    return true;
}

// Leaves _pos just after the colon, so the caller must read or skip the value before asking for
// the next name.
bool JsonReader::NextMember(std::string_view& key) {
    if (!NextInContainer('}'))
        return false;
    if (_pos >= _end || *_pos != '"')
        return Fail("expected a member name");
    if (!ScanString(key))
        return false;
    SkipWhite();
    if (_pos >= _end || *_pos != ':')
        return Fail("expected ':'");
    ++_pos;
    return true;
}

bool JsonReader::NextElement() {
    if (!NextInContainer(']'))
        return false;
    // An empty array has already ended in NextInContainer, so a bracket found here follows a
    // comma, as in "[1,]".
    if (_pos < _end && *_pos == ']')
        return Fail("expected a value");
    return true;
}

// Runs the same checks as a real read, so malformed content inside an ignored member still fails
// the whole text.
bool JsonReader::SkipValue() {
    switch (Peek()) {
    case JsonKind::Null:
        return ReadNull();
    case JsonKind::Bool: {
        bool b;
        return ReadBool(b);
    }
    case JsonKind::Number: {
        JsonNumber n;
        return ReadNumber(n);
    }
    case JsonKind::String: {
        std::string_view s;
        // Peek has left _pos on the opening quote, as ScanString requires.
        return ScanString(s);
    }
    case JsonKind::Object: {
        if (!BeginObject())
            return false;
        std::string_view key;
        while (NextMember(key)) {
            if (!SkipValue())
                return false;
        }
        // The loop also stops on an error, so _failed decides whether the object really ended.
        return !_failed;
    }
    case JsonKind::Array: {
        if (!BeginArray())
            return false;
        while (NextElement()) {
            if (!SkipValue())
                return false;
        }
        return !_failed;
    }
    case JsonKind::Invalid:
        break;
    }
    return Fail(_pos >= _end ? "unexpected end of text" : "unexpected character");
}

bool JsonReader::ReadValue(JsonValue& out) {
    return ReadValueAt(out);
}

// Builds the tree recursively. Containers are filled in a local list and moved to out after their
// closing character, so a failure inside one does not leave it half filled in out.
bool JsonReader::ReadValueAt(JsonValue& out) {
    switch (Peek()) {
    case JsonKind::Null:
        out = JsonValue();
        return ReadNull();
    case JsonKind::Bool: {
        bool b = false;
        if (!ReadBool(b))
            return false;
        out = JsonValue(b);
        return true;
    }
    case JsonKind::Number: {
        JsonNumber n;
        if (!ReadNumber(n))
            return false;
        // Whole numbers within int64 keep their exact value; 1.0 and 1e2 become doubles because of
        // how they are written.
        out = n.IsInteger ? JsonValue(n.Int) : JsonValue(n.Double);
        return true;
    }
    case JsonKind::String: {
        std::string_view s;
        if (!ScanString(s))
            return false;
        out = JsonValue(std::string(s));
        return true;
    }
    case JsonKind::Object: {
        if (!BeginObject())
            return false;
        JsonValue::Object members;
        std::string_view key;
        while (NextMember(key)) {
            // The name is copied before the nested read, which may overwrite the buffer key points
            // into. Entries are appended as they come, with no check here for repeated names.
            members.emplace_back(std::string(key), JsonValue());
            if (!ReadValueAt(members.back().second))
                return false;
        }
        if (_failed)
            return false;
        out = JsonValue(std::move(members));
        return true;
    }
    case JsonKind::Array: {
        if (!BeginArray())
            return false;
        JsonValue::Array elements;
        while (NextElement()) {
            elements.emplace_back();
            if (!ReadValueAt(elements.back()))
                return false;
        }
        if (_failed)
            return false;
        out = JsonValue(std::move(elements));
        return true;
    }
    case JsonKind::Invalid:
        break;
    }
    return Fail(_pos >= _end ? "unexpected end of text" : "unexpected character");
}

// Reading a value stops right behind it, so "1 2" reads as 1 without complaint; this last call is
// what refuses the rest.
bool JsonReader::Finish() {
    if (_failed)
        return false;
    SkipWhite();
    if (_pos != _end)
        return Fail("unexpected text after the value");
    return true;
}

} // namespace Zorva
