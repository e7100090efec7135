#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonValue.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zorva {

template <typename T, typename Enable>
struct JsonTraits;

// The parameters of a service call: string keys in insertion order, each holding a string,
// number, bool, record, list or raw JsonValue. Setting an existing key replaces its value in
// place. Written as one JSON object: {"Email":"a@b.c","AppId":"1234","AppDetails":{...}}.
class ParameterDictionary {
public:
    ParameterDictionary() = default;
    ParameterDictionary(std::initializer_list<std::pair<std::string_view, JsonValue>> entries);

    // Any type the JSON layer writes. Bools, integers and enums are written here; the other
    // values through their JsonCodec (strings, NullableString, floating point, DateTime,
    // std::optional<int> and lists of int or string have theirs, records in their own sources).
    template <typename T>
    void Set(std::string_view key, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            SetValue(key, JsonValue(value));
        else if constexpr (std::is_integral_v<T>)
            SetValue(key, JsonValue(static_cast<int64_t>(value)));
        else if constexpr (std::is_enum_v<T>)
            SetValue(key, JsonValue(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value))));
        else
            SetValue(key, JsonCodec<T>::WriteValue(value));
    }
    void Set(std::string_view key, const char* value) { SetValue(key, JsonValue(value)); }
    void Set(std::string_view key, const JsonValue& value) { SetValue(key, value); }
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
struct JsonTraits<ParameterDictionary, void> {
    template <typename Sink>
    static void Write(Sink& w, const ParameterDictionary& value) {
        w.Value(value.AsJsonValue());
    }
};

} // namespace Zorva
