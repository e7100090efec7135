/*
 * Builds a JsonValue from a sequence of sink calls, with a stack of open containers. A finished
 * value goes into the innermost open container, or becomes the root when none is open.
 */
#include "platform/json/JsonValueBuilder.h"

#include <charconv>

namespace Zorva {

bool JsonValueBuilder::BeginObject() {
    // With a limit of 1, a nested container is refused and no frame is pushed, so the caller must
    // skip the matching end call.
    if (static_cast<int>(_stack.size()) >= _maxDepth) {
        _failed = true;
        return false;
    }
    _stack.push_back(Frame{JsonValue::MakeObject(), {}});
    return true;
}

bool JsonValueBuilder::BeginArray() {
    if (static_cast<int>(_stack.size()) >= _maxDepth) {
        _failed = true;
        return false;
    }
    _stack.push_back(Frame{JsonValue::MakeArray(), {}});
    return true;
}

void JsonValueBuilder::EndObject() {
    if (_stack.empty())
        return;
    // The frame is popped first, so Add sees the parent, whose PendingKey still holds this
    // container's name.
    JsonValue done = std::move(_stack.back().Container);
    _stack.pop_back();
    Add(std::move(done));
}

void JsonValueBuilder::EndArray() {
    EndObject();
}

void JsonValueBuilder::Key(std::string_view name) {
    if (!_stack.empty())
        _stack.back().PendingKey.assign(name.data(), name.size());
}

void JsonValueBuilder::Float(float value) {
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof(buf), value);
    // Remains the result if the conversion to text fails.
    double shortest = static_cast<double>(value);
    if (result.ec == std::errc())
        std::from_chars(buf, result.ptr, shortest);
    Add(JsonValue(shortest));
}

void JsonValueBuilder::Add(JsonValue value) {
    if (_stack.empty()) {
        _root = std::move(value);
        return;
    }
    Frame& top = _stack.back();
    if (top.Container.IsObject())
        top.Container.AsObject().emplace_back(std::move(top.PendingKey), std::move(value));
    else
        top.Container.AsArray().push_back(std::move(value));
    top.PendingKey.clear();
}

JsonValue JsonValueBuilder::Take() {
    if (_failed)
        return JsonValue();
    return std::move(_root);
}

} // namespace Zorva
