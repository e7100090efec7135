#pragma once

#include "platform/json/JsonValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// A sink with JsonWriter's calls that builds a JsonValue instead of text (ToJsonValue uses it).
// Numbers keep the form the writer would give them: a float becomes the double of its shortest
// text (0.1f is 0.1).
class JsonValueBuilder {
public:
    static constexpr int DefaultMaxDepth = 1000;

    explicit JsonValueBuilder(int maxDepth = DefaultMaxDepth) : _maxDepth(maxDepth) {}

    bool BeginObject();
    void EndObject();
    bool BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null() { Add(JsonValue()); }
    void Bool(bool value) { Add(JsonValue(value)); }
    void Int(int64_t value) { Add(JsonValue(value)); }
    void Double(double value) { Add(JsonValue(value)); }
    void Float(float value);
    void String(std::string_view value) { Add(JsonValue(value)); }
    void Value(const JsonValue& value) { Add(value); }

    bool Failed() const { return _failed; }
    // The value built (null after a failure).
    JsonValue Take();

private:
    struct Frame {
        JsonValue Container;
        std::string PendingKey;
    };
    void Add(JsonValue value);

    int _maxDepth;
    std::vector<Frame> _stack;
    JsonValue _root;
    bool _failed = false;
};

} // namespace Zorva
