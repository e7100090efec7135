#pragma once

#include "platform/json/Json.h"
#include "platform/json/JsonValue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Zorva {

// The parameters of a service call: string keys in insertion order, each holding a string,
// number, bool, record, list or raw JsonValue. Setting an existing key replaces its value in
// place. Written as one JSON object: {"Email":"a@b.c","AppId":"1234","AppDetails":{...}}.
class ParameterDictionary {
public:
    ParameterDictionary() = default;
    ParameterDictionary(std::initializer_list<std::pair<std::string_view, JsonValue>> entries);

    // Any type the JSON layer writes (records, lists, dictionaries, strings, numbers, bools).
    template <typename T>
    void Set(std::string_view key, const T& value) {
        SetValue(key, ToJsonValue(value));
    }
    void Set(std::string_view key, const char* value) { SetValue(key, JsonValue(value)); }
    void SetValue(std::string_view key, JsonValue value);

    const JsonValue* Find(std::string_view key) const { return _values.Find(key); }
    bool Contains(std::string_view key) const { return _values.Contains(key); }
    bool Remove(std::string_view key) { return _values.Erase(key); }
    size_t Size() const { return _values.Size(); }
    bool Empty() const { return _values.Size() == 0; }

    const JsonValue::Object& Entries() const { return _values.AsObject(); }
    const JsonValue& AsJsonValue() const { return _values; }
    std::string ToJson() const { return _values.ToString(); }

private:
    JsonValue _values = JsonValue::MakeObject();
};

template <>
struct JsonTraits<ParameterDictionary> {
    template <typename Sink>
    static void Write(Sink& w, const ParameterDictionary& value) {
        w.Value(value.AsJsonValue());
    }
};

} // namespace Zorva
