/*
 * Implements a JSON value over a variant with lenient access: const accessors test the stored type
 * and otherwise give a fallback, a shared empty constant or a null pointer, while mutable ones
 * change the stored type to fit. Objects are vectors of name and value pairs searched from the
 * back, so edits reach the last duplicate of a name. References and pointers to members or
 * elements follow vector rules and may dangle once something is added or erased.
 */
#include "platform/json/JsonValue.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

#include <cmath>

namespace Zorva {

namespace {

// Accessors return these by reference on a type mismatch, so they need to outlive the call.
const std::string EmptyString;
const JsonValue::Array EmptyArray;
const JsonValue::Object EmptyObject;
const JsonValue NullValue;

} // namespace

JsonParseResult JsonValue::Parse(std::string_view text, int maxDepth) {
    JsonParseResult result;
    JsonReader reader(text, maxDepth);
    if (reader.ReadValue(result.Value) && reader.Finish()) {
        result.Ok = true;
    } else {
        // Drops whatever was read before the error, so a failed result carries no partial value.
        result.Value = JsonValue();
        result.Error = reader.Error();
    }
    return result;
}

bool JsonValue::AsBool(bool fallback) const {
    if (auto b = std::get_if<bool>(&_data))
        return *b;
    return fallback;
}

int64_t JsonValue::AsInt(int64_t fallback) const {
    if (auto i = std::get_if<int64_t>(&_data))
        return *i;
    if (auto d = std::get_if<double>(&_data)) {
        // The bounds lie just inside the int64_t range of about 9.223e18, since casting a double
        // beyond it is undefined. 1e19, NaN and infinity give the fallback; -2.7 gives -2.
        if (std::isfinite(*d) && *d > -9.2e18 && *d < 9.2e18)
            return static_cast<int64_t>(*d);
    }
    return fallback;
}

double JsonValue::AsDouble(double fallback) const {
    if (auto d = std::get_if<double>(&_data))
        return *d;
    if (auto i = std::get_if<int64_t>(&_data))
        return static_cast<double>(*i);
    return fallback;
}

const std::string& JsonValue::AsString() const {
    if (auto s = std::get_if<std::string>(&_data))
        return *s;
    return EmptyString;
}

const JsonValue::Array& JsonValue::AsArray() const {
    if (auto a = std::get_if<Array>(&_data))
        return *a;
    return EmptyArray;
}

const JsonValue::Object& JsonValue::AsObject() const {
    if (auto o = std::get_if<Object>(&_data))
        return *o;
    return EmptyObject;
}

JsonValue::Array& JsonValue::AsArray() {
    if (!IsArray())
        _data = Array{};
    return std::get<Array>(_data);
}

JsonValue::Object& JsonValue::AsObject() {
    if (!IsObject())
        _data = Object{};
    return std::get<Object>(_data);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    auto o = std::get_if<Object>(&_data);
    if (!o)
        return nullptr;
    for (auto it = o->rbegin(); it != o->rend(); ++it) {
        if (it->first == key)
            return &it->second;
    }
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    // The cast is sound because this overload runs only on a non-const object.
    return const_cast<JsonValue*>(static_cast<const JsonValue&>(*this).Find(key));
}

void JsonValue::Set(std::string_view key, JsonValue value) {
    if (JsonValue* existing = IsObject() ? Find(key) : nullptr) {
        *existing = std::move(value);
        return;
    }
    // value is a parameter of its own, so a copy of another member passed in survives the vector
    // growing here.
    AsObject().emplace_back(std::string(key), std::move(value));
}

JsonValue& JsonValue::operator[](std::string_view key) {
    if (JsonValue* existing = IsObject() ? Find(key) : nullptr)
        return *existing;
    auto& members = AsObject();
    members.emplace_back(std::string(key), JsonValue());
    return members.back().second;
}

bool JsonValue::Erase(std::string_view key) {
    auto o = std::get_if<Object>(&_data);
    if (!o)
        return false;
    bool erased = false;
    for (auto it = o->begin(); it != o->end();) {
        // Removes all duplicates of the name; taking out only the last would let an earlier one
        // show up in Find.
        if (it->first == key) {
            it = o->erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    return erased;
}

void JsonValue::PushBack(JsonValue value) {
    AsArray().push_back(std::move(value));
}

const JsonValue& JsonValue::operator[](size_t index) const {
    auto a = std::get_if<Array>(&_data);
    if (!a || index >= a->size())
        return NullValue;
    return (*a)[index];
}

size_t JsonValue::Size() const {
    if (auto a = std::get_if<Array>(&_data))
        return a->size();
    if (auto o = std::get_if<Object>(&_data))
        return o->size();
    return 0;
}

std::string JsonValue::ToString() const {
    std::string out;
    JsonWriter writer(out);
    writer.Value(*this);
    // A failed writer may have left incomplete text in out, so it is replaced by a valid document.
    return writer.Failed() ? std::string("null") : out;
}

bool JsonValue::operator==(const JsonValue& other) const {
    // Numbers come first because variant equality compares the held type before the value, which
    // would make 1 and 1.0 differ. Two ints are compared as ints, as a double cannot hold every
    // int64_t.
    if (IsNumber() && other.IsNumber()) {
        if (IsInt() && other.IsInt())
            return AsInt() == other.AsInt();
        return AsDouble() == other.AsDouble();
    }
    // Arrays and objects come back to this operator for their elements, so [1] equals [1.0].
    return _data == other._data;
}

} // namespace Zorva
