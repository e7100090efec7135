#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Zorva {

class JsonValue;

// Why a text did not parse or decode, and where.
struct JsonError {
    std::string Message;
    // Byte offset into the text.
    size_t Offset = 0;
};

struct JsonParseResult;

// A JSON value: null, bool, integer (int64, exact), double, string (UTF-8), array, or object
// whose members keep their order. Object look-ups are linear and find the last member of a name
// (as a reader that lets later duplicates win).
class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Int, Double, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    // Nesting allowed when parsing unless the caller gives another bound (at most MaxDepthLimit).
    static constexpr int DefaultMaxDepth = 64;
    static constexpr int MaxDepthLimit = 1000;

    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) noexcept : _data(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) JsonValue(I value)
    noexcept {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
            if (value > static_cast<uint64_t>(INT64_MAX)) {
                _data = static_cast<double>(value);
                return;
            }
        }
        _data = static_cast<int64_t>(value);
    }
    JsonValue(double value) noexcept : _data(value) {}
    JsonValue(float value) noexcept : _data(static_cast<double>(value)) {}
    JsonValue(const char* value) : _data(std::string(value)) {}
    JsonValue(std::string value) noexcept : _data(std::move(value)) {}
    JsonValue(std::string_view value) : _data(std::string(value)) {}
    JsonValue(Array value) noexcept : _data(std::move(value)) {}
    JsonValue(Object value) noexcept : _data(std::move(value)) {}

    static JsonValue MakeArray() { return JsonValue(Array{}); }
    static JsonValue MakeObject() { return JsonValue(Object{}); }

    // Parses one JSON value (RFC 8259; raw control characters inside strings are accepted, invalid
    // UTF-8 becomes U+FFFD). Never throws.
    static JsonParseResult Parse(std::string_view text, int maxDepth = DefaultMaxDepth);

    Type GetType() const { return static_cast<Type>(_data.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsInt() const { return GetType() == Type::Int; }
    bool IsDouble() const { return GetType() == Type::Double; }
    bool IsNumber() const { return IsInt() || IsDouble(); }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Accessors of the wrong type give the fallback (or an empty string/array/object).
    bool AsBool(bool fallback = false) const;
    // Doubles are truncated toward zero when in range.
    int64_t AsInt(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0.0) const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;
    // Mutable access turns a value of another type into an empty array/object first.
    Array& AsArray();
    Object& AsObject();

    // Object members (null for a missing name or a value that is no object).
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the value of an existing member in place, else appends; a non-object becomes an object.
    void Set(std::string_view key, JsonValue value);
    // The member's value, appended as null when missing; a non-object becomes an object.
    JsonValue& operator[](std::string_view key);
    bool Erase(std::string_view key);

    // Array elements; a non-array becomes an array.
    void PushBack(JsonValue value);
    // Index past the end gives a null value.
    const JsonValue& operator[](size_t index) const;

    // Members of an object, elements of an array, else 0.
    size_t Size() const;

    // Compact text, as the JSON layer writes records.
    std::string ToString() const;

    // Ints and doubles of equal value compare equal; object members compare in order.
    bool operator==(const JsonValue& other) const;

private:
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> _data;
};

// The result of JsonValue::Parse: the value, or why and where the text failed.
struct JsonParseResult {
    explicit operator bool() const { return Ok; }

    bool Ok = false;
    JsonValue Value;
    JsonError Error;
};

} // namespace Zorva
