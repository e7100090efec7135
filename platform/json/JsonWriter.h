#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

class JsonValue;

// Writes compact JSON text: no blanks, members in the order written, doubles in the shortest
// form that reads back to the same value with ".0" on whole numbers (1.0, 0.1, 1E+20), NaN and
// infinities as the strings "NaN", "Infinity" and "-Infinity", strings with '"', '\\', control
// characters, U+0085, U+2028 and U+2029 escaped and other UTF-8 passed through (invalid bytes
// become U+FFFD).
class JsonWriter {
public:
    // Nesting past this depth fails (this also stops reference cycles of shared records).
    static constexpr int DefaultMaxDepth = 1000;

    explicit JsonWriter(std::string& out, int maxDepth = DefaultMaxDepth);

    // False (and the writer failed) when the nesting gets too deep; write nothing inside then.
    bool BeginObject();
    void EndObject();
    bool BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);
    void Value(const JsonValue& value);

    bool Failed() const { return _failed; }

    // The text forms on their own.
    static void AppendDouble(std::string& out, double value);
    static void AppendFloat(std::string& out, float value);
    static void AppendString(std::string& out, std::string_view value);

private:
    void BeforeValue();

    std::string& _out;
    int _maxDepth;
    std::vector<uint8_t> _started;
    bool _afterKey = false;
    bool _failed = false;
};

} // namespace Zorva
