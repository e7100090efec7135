#pragma once

#include "platform/json/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// What the next value in the text is.
enum class JsonKind : uint8_t { Null, Bool, Number, String, Object, Array, Invalid };

struct JsonNumber {
    // Written without fraction or exponent and within int64.
    bool IsInteger = false;
    int64_t Int = 0;
    // Always set (for integers too).
    double Double = 0.0;
    // The number as written.
    std::string_view Text;
};

// A pull reader over JSON text: the record mapping and JsonValue::Parse read through it without
// building a tree first. Grammar as JsonValue::Parse. The first error is kept with its offset;
// after it every read fails. Objects and arrays nest at most maxDepth deep.
class JsonReader {
public:
    explicit JsonReader(std::string_view text, int maxDepth = JsonValue::DefaultMaxDepth);

    // Skips white space; Invalid at the end of the text or before a character no value starts with.
    JsonKind Peek();

    bool ReadNull();
    bool ReadBool(bool& out);
    bool ReadNumber(JsonNumber& out);
    bool ReadString(std::string& out);
    // The decoded string; valid until the next read.
    bool ReadStringView(std::string_view& out);

    bool BeginObject();
    // The next member's name (valid until the next read) before its value; false at the end of
    // the object (consumed) or on an error (see Failed).
    bool NextMember(std::string_view& key);
    bool BeginArray();
    // True before each element; false at the end of the array (consumed) or on an error.
    bool NextElement();

    bool SkipValue();
    bool ReadValue(JsonValue& out);
    // Only white space is left.
    bool Finish();

    bool Failed() const { return _failed; }
    // Message and offset of the first error; the message ends with the path of the member where
    // it happened when the mapping reported one ("… at Tickets[2].Expiration").
    JsonError Error() const;
    // Records an error at the current offset (or the one given) unless one is already recorded;
    // returns false.
    bool Fail(std::string_view message);
    bool FailAt(size_t offset, std::string_view message);
    // Called while unwinding from a failed member or element, innermost first.
    void AddPathMember(std::string_view name);
    void AddPathIndex(size_t index);

    size_t Offset() const { return static_cast<size_t>(_pos - _begin); }

private:
    void SkipWhite() {
        while (_pos < _end && (*_pos == ' ' || *_pos == '\n' || *_pos == '\r' || *_pos == '\t'))
            ++_pos;
    }
    bool ScanString(std::string_view& out);
    bool DecodeString(const char* start, std::string_view& out);
    bool Enter(char open);
    bool NextInContainer(char close);
    bool ReadValueAt(JsonValue& out);

    const char* _begin;
    const char* _pos;
    const char* _end;
    int _maxDepth;
    int _depth = 0;
    // Per open container: whether a member or element has been read yet.
    std::vector<uint8_t> _started;
    std::string _scratch;
    bool _failed = false;
    JsonError _error;
    std::vector<std::string> _path;
};

} // namespace Zorva
