/*
 * Converts C++ values to and from JSON at compile-time-chosen types: a JsonTraits specialization
 * pairs a Read from a JsonReader with a Write to a sink. Containers, optionals, pointers and
 * records call the traits of the types they hold, so a whole object tree is handled by recursion.
 * A failed Read returns false up through the callers, and the arrays, maps and records it passes
 * add their index or name to the error path. FromText is the shared step for values sent as text,
 * used both by plain reads and by std::optional. After a failure a container or record may be
 * partly filled, so callers must not use it as a result.
 */
#pragma once

// How each member type is read from a JsonReader and written to a sink (JsonWriter or
// JsonValueBuilder). Reading, by member type:
//  - integers accept integer numbers and strings holding one ("12", " -3 "); a fraction, an
//    exponent, a bool or a value out of range fails;
//  - floating point accepts numbers and numeric strings ("1.5", "NaN", "Infinity");
//  - bools accept true/false, numbers (non-zero is true) and the strings "true"/"false" (any case);
//  - strings accept strings, numbers (their text as written) and bools ("true"/"false");
//    null gives an empty std::string, and a NullableString keeps it as null (written back as null);
//  - enums are their integer value;
//  - null fails for a plain number, bool, enum or DateTime, gives nullopt for std::optional,
//    nullptr for std::shared_ptr, an empty list or map, and a default record;
//  - an empty string gives nullopt for an optional number, bool, enum or DateTime;
//  - DateTime reads ISO 8601 (DateTime::TryParseInvariant);
//  - records match member names exactly, else ignoring ASCII case; unknown members are skipped,
//    missing ones keep the record's defaults, computed ones are skipped;
//  - map keys: strings as they are, integers as decimal text.

#include "platform/base/TextCase.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/NullableString.h"
#include "platform/json/OrderedMap.h"
#include "platform/time/DateTime.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zorva {

// Declared without a definition, so a member type that no specialization covers stops the build.
// Enable lets the integer, floating point and enum versions select themselves by type trait.
template <typename T, typename Enable = void>
struct JsonTraits;

namespace JsonDetail {

// Text forms of scalars (surrounding white space allowed).
bool ParseIntegerText(std::string_view text, int64_t& out);
bool ParseDoubleText(std::string_view text, double& out);
bool ParseBoolText(std::string_view text, bool& out);
std::string IntegerKeyText(int64_t value);

// Range check before the cast, leaving out untouched on failure. For uint8_t, 255 passes and 300
// is refused; a plain cast would have turned 300 into 44.
template <typename I>
bool Narrow(int64_t value, I& out) {
    if constexpr (std::is_signed_v<I>) {
        if (value < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            value > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return false;
    } else {
        // The sign is tested first, because -1 cast to uint64_t would become the largest value and
        // could pass as in range for a 64-bit type.
        if (value < 0 || static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return false;
    }
    out = static_cast<I>(value);
    return true;
}

// Reads a string and converts it with Traits::FromText (numbers, bools and date-times sent as
// text); fails with `expected` at `at` when it does not convert.
template <typename Traits, typename T>
bool ReadFromString(JsonReader& r, size_t at, T& out, const char* expected) {
    // The view is converted at once, before any further call on the reader, so the text needs no
    // copy.
    std::string_view s;
    if (!r.ReadStringView(s))
        return false;
    return Traits::FromText(s, out) || r.FailAt(at, expected);
}

// Tells a stored member from a computed one at compile time. ReadField treats whatever is not a
// JsonField as read-only and skips its value.
template <typename T>
struct IsField : std::false_type {};
template <typename C, typename M>
struct IsField<JsonField<C, M>> : std::true_type {};

// Defined for JsonField alone, so it may be named only in a branch already guarded by IsField.
template <typename T>
struct FieldType;
template <typename C, typename M>
struct FieldType<JsonField<C, M>> {
    using Type = M;
};

} // namespace JsonDetail

// A record declares static constexpr JsonFields() (see JsonFields.h).
template <typename T>
concept JsonRecord = requires {
    T::JsonFields();
};

// Scalars that also read from a string and whose empty string means "no value" in an optional.
template <typename T>
concept JsonTextScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, DateTime>;

template <>
struct JsonTraits<bool> {
    static bool FromText(std::string_view text, bool& out) { return JsonDetail::ParseBoolText(text, out); }
    static bool Read(JsonReader& r, bool& out) {
        // Taken before the value is consumed, so a conversion error points ahead of the value and
        // not behind it.
        size_t at = r.Offset();
        switch (r.Peek()) {
        case JsonKind::Bool:
            return r.ReadBool(out);
        case JsonKind::Number: {
            JsonNumber n;
            if (!r.ReadNumber(n))
                return false;
            // IsInteger decides which of the two fields is tested. 0.5 is judged by Double and
            // gives true, where a cut to an integer would have made it false.
            out = n.IsInteger ? n.Int != 0 : n.Double != 0.0;
            return true;
        }
        case JsonKind::String:
            return JsonDetail::ReadFromString<JsonTraits>(r, at, out, "expected a bool");
        default:
            return r.FailAt(at, "expected a bool");
        }
    }
    template <typename Sink>
    static void Write(Sink& w, bool value) {
        w.Bool(value);
    }
};

template <typename I>
struct JsonTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    // One int64_t parser serves all widths and Narrow then applies the limits of I: "300" parses,
    // but fails for a uint8_t.
    static bool FromText(std::string_view text, I& out) {
        int64_t v = 0;
        return JsonDetail::ParseIntegerText(text, v) && JsonDetail::Narrow(v, out);
    }
    static bool Read(JsonReader& r, I& out) {
        size_t at = r.Offset();
        switch (r.Peek()) {
        case JsonKind::Number: {
            JsonNumber n;
            if (!r.ReadNumber(n))
                return false;
            // Checked apart from the range so that the errors differ: for a uint8_t, 1.5 reports
            // "expected an integer" and 300 reports "integer out of range".
            if (!n.IsInteger)
                return r.FailAt(at, "expected an integer");
            return JsonDetail::Narrow(n.Int, out) || r.FailAt(at, "integer out of range");
        }
        case JsonKind::String:
            return JsonDetail::ReadFromString<JsonTraits>(r, at, out, "expected an integer");
        default:
            return r.FailAt(at, "expected an integer");
        }
    }
    template <typename Sink>
    static void Write(Sink& w, I value) {
        w.Int(static_cast<int64_t>(value));
    }
};

template <typename F>
struct JsonTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    // Parses as double and then converts, so a float gets the nearest value to that double. out is
    // written only on success.
    static bool FromText(std::string_view text, F& out) {
        double v = 0;
        if (!JsonDetail::ParseDoubleText(text, v))
            return false;
        out = static_cast<F>(v);
        return true;
    }
    static bool Read(JsonReader& r, F& out) {
        size_t at = r.Offset();
        switch (r.Peek()) {
        case JsonKind::Number: {
            JsonNumber n;
            if (!r.ReadNumber(n))
                return false;
            out = static_cast<F>(n.Double);
            return true;
        }
        case JsonKind::String:
            return JsonDetail::ReadFromString<JsonTraits>(r, at, out, "expected a number");
        default:
            return r.FailAt(at, "expected a number");
        }
    }
    template <typename Sink>
    static void Write(Sink& w, F value) {
        // A float keeps its own sink call so that the sink can use its shortest form. Widened to
        // double first, 0.1f would be written as 0.10000000149011612 instead of 0.1.
        if constexpr (std::is_same_v<F, float>)
            w.Float(value);
        else
            w.Double(static_cast<double>(value));
    }
};

// Both directions borrow the underlying integer's rules, so range checks follow that type: with
// uint8_t underneath, 300 fails. The value is not compared with the enumerators, so 200 is kept
// even when no enumerator has it.
template <typename E>
struct JsonTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    static bool FromText(std::string_view text, E& out) {
        Underlying v{};
        if (!JsonTraits<Underlying>::FromText(text, v))
            return false;
        out = static_cast<E>(v);
        return true;
    }
    static bool Read(JsonReader& r, E& out) {
        Underlying v{};
        if (!JsonTraits<Underlying>::Read(r, v))
            return false;
        out = static_cast<E>(v);
        return true;
    }
    template <typename Sink>
    static void Write(Sink& w, E value) {
        w.Int(static_cast<int64_t>(static_cast<Underlying>(value)));
    }
};

template <>
struct JsonTraits<std::string> {
    static bool Read(JsonReader& r, std::string& out) {
        size_t at = r.Offset();
        switch (r.Peek()) {
        case JsonKind::String:
            return r.ReadString(out);
        case JsonKind::Number: {
            JsonNumber n;
            if (!r.ReadNumber(n))
                return false;
            out.assign(n.Text.data(), n.Text.size());
            return true;
        }
        case JsonKind::Bool: {
            bool b = false;
            if (!r.ReadBool(b))
                return false;
            out = b ? "true" : "false";
            return true;
        }
        case JsonKind::Null:
            // out may already hold a record's default or the text of an earlier duplicate member,
            // so null has to empty it explicitly.
            out.clear();
            return r.ReadNull();
        default:
            return r.FailAt(at, "expected a string");
        }
    }
    template <typename Sink>
    static void Write(Sink& w, const std::string& value) {
        w.String(value);
    }
};

template <>
struct JsonTraits<NullableString> {
    static bool Read(JsonReader& r, NullableString& out) {
        // Null is caught before the std::string traits see it, because they would turn it into an
        // empty string and the difference would be lost.
        if (r.Peek() == JsonKind::Null) {
            out = nullptr;
            return r.ReadNull();
        }
        std::string text;
        if (!JsonTraits<std::string>::Read(r, text))
            return false;
        out = std::move(text);
        return true;
    }
    template <typename Sink>
    static void Write(Sink& w, const NullableString& value) {
        if (value.IsNull())
            w.Null();
        else
            w.String(value.Text());
    }
};

template <>
struct JsonTraits<DateTime> {
    static bool FromText(std::string_view text, DateTime& out) {
        auto value = DateTime::TryParseInvariant(text);
        if (!value)
            return false;
        out = *value;
        return true;
    }
    static bool Read(JsonReader& r, DateTime& out) {
        size_t at = r.Offset();
        // Unlike the numeric scalars, a date-time has no other JSON form: a number, such as a
        // count of seconds, is refused here before any text is read.
        if (r.Peek() != JsonKind::String)
            return r.FailAt(at, "expected a date-time");
        return JsonDetail::ReadFromString<JsonTraits>(r, at, out, "expected a date-time");
    }
    template <typename Sink>
    static void Write(Sink& w, const DateTime& value) {
        w.String(value.ToIsoString());
    }
};

// Passes the whole subtree to the reader or the sink in one call, for members whose shape is not
// fixed by a C++ type.
template <>
struct JsonTraits<JsonValue> {
    static bool Read(JsonReader& r, JsonValue& out) { return r.ReadValue(out); }
    template <typename Sink>
    static void Write(Sink& w, const JsonValue& value) {
        w.Value(value);
    }
};

template <typename T>
struct JsonTraits<std::optional<T>> {
    static bool Read(JsonReader& r, std::optional<T>& out) {
        JsonKind kind = r.Peek();
        if (kind == JsonKind::Null) {
            out.reset();
            return r.ReadNull();
        }
        // Strings are taken here and not by T's own Read, since the text must be seen before it is
        // converted. For an optional int, "" gives nullopt, "12" gives 12 and "abc" fails.
        // std::string is no JsonTextScalar, so an optional string keeps "" as a present, empty
        // value.
        if constexpr (JsonTextScalar<T>) {
            if (kind == JsonKind::String) {
                size_t at = r.Offset();
                std::string_view s;
                if (!r.ReadStringView(s))
                    return false;
                if (s.empty()) {
                    out.reset();
                    return true;
                }
                T value{};
                if (!JsonTraits<T>::FromText(s, value))
                    return r.FailAt(at, "unexpected text for the value");
                out = value;
                return true;
            }
        }
        // Read into a local first, so a failure leaves the earlier content of out in place. T must
        // be default constructible.
        T value{};
        if (!JsonTraits<T>::Read(r, value))
            return false;
        out = std::move(value);
        return true;
    }
    template <typename Sink>
    static void Write(Sink& w, const std::optional<T>& value) {
        if (value)
            JsonTraits<T>::Write(w, *value);
        else
            w.Null();
    }
};

template <typename T>
struct JsonTraits<std::shared_ptr<T>> {
    static bool Read(JsonReader& r, std::shared_ptr<T>& out) {
        if (r.Peek() == JsonKind::Null) {
            out.reset();
            return r.ReadNull();
        }
        // A new object is made instead of filling the one out points to, so other owners of the
        // old object see no change, and out is replaced only after a full read.
        auto value = std::make_shared<T>();
        if (!JsonTraits<T>::Read(r, *value))
            return false;
        out = std::move(value);
        return true;
    }
    template <typename Sink>
    static void Write(Sink& w, const std::shared_ptr<T>& value) {
        if (value)
            JsonTraits<T>::Write(w, *value);
        else
            w.Null();
    }
};

template <typename T, typename A>
struct JsonTraits<std::vector<T, A>> {
    static bool Read(JsonReader& r, std::vector<T, A>& out) {
        // Without this, a record's default elements or those of an earlier duplicate member would
        // stay in front of the new ones.
        out.clear();
        if (r.Peek() == JsonKind::Null)
            return r.ReadNull();
        if (!r.BeginArray())
            return false;
        while (r.NextElement()) {
            // Starts from a fresh element each time and is appended only when complete. Thus
            // out.size() is the index of the element being read: after two good elements, a
            // failure in the third reports index 2.
            T element{};
            if (!JsonTraits<T>::Read(r, element)) {
                r.AddPathIndex(out.size());
                return false;
            }
            out.push_back(std::move(element));
        }
        // The loop ends both at the closing bracket and on a reader error, so Failed() has to tell
        // the two apart.
        return !r.Failed();
    }
    template <typename Sink>
    static void Write(Sink& w, const std::vector<T, A>& value) {
        // A sink may refuse to open the array, for example at its depth limit. Nothing was opened
        // then, so EndArray must not be called or it would close the parent.
        if (!w.BeginArray())
            return;
        for (const auto& element : value)
            JsonTraits<T>::Write(w, element);
        w.EndArray();
    }
};

namespace JsonDetail {

// Turns a member name into a map key. Integer keys get the same range check as integer values, so
// "300" fails for a uint8_t key; bool and other key types stop the build.
template <typename K>
bool KeyFromText(std::string_view text, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.assign(text.data(), text.size());
        return true;
    } else {
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are strings or integers");
        int64_t v = 0;
        return ParseIntegerText(text, v) && Narrow(v, out);
    }
}

// The way back from KeyFromText, used for written member names and for the error path.
template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return IntegerKeyText(static_cast<int64_t>(key));
}

// Shared by the map kinds: Insert(map, key) gives the slot (reset) for the key; the first
// position of a repeated key is kept and its last value wins.
template <typename Map, typename K, typename V, typename Insert>
bool ReadMap(JsonReader& r, Map& out, Insert insert) {
    // Callers empty the map before this call, so null needs no further work to give an empty map.
    if (r.Peek() == JsonKind::Null)
        return r.ReadNull();
    if (!r.BeginObject())
        return false;
    std::string_view name;
    while (r.NextMember(name)) {
        // The key is an owned copy made before the value is read. The name view is not used
        // afterwards; even the error path is built from key.
        K key{};
        if (!KeyFromText(name, key))
            return r.Fail("map key is not a number");
        // The value is read straight into the map, so when it fails its entry stays there, along
        // with those read before it.
        V& slot = insert(out, key);
        if (!JsonTraits<V>::Read(r, slot)) {
            r.AddPathMember(KeyText(key));
            return false;
        }
    }
    return !r.Failed();
}

template <typename Sink, typename Map>
void WriteMap(Sink& w, const Map& value) {
    if (!w.BeginObject())
        return;
    for (const auto& [key, element] : value) {
        w.Key(KeyText(key));
        // element is const here, while the traits are specialized for bare types, so the
        // qualifiers must be removed to find the right one.
        JsonTraits<std::remove_cvref_t<decltype(element)>>::Write(w, element);
    }
    w.EndObject();
}

} // namespace JsonDetail

template <typename K, typename V>
struct JsonTraits<OrderedMap<K, V>> {
    static bool Read(JsonReader& r, OrderedMap<K, V>& out) {
        out.Clear();
        return JsonDetail::ReadMap<OrderedMap<K, V>, K, V>(
            r, out, [](OrderedMap<K, V>& m, const K& key) -> V& { return m.Set(key, V{}); });
    }
    template <typename Sink>
    static void Write(Sink& w, const OrderedMap<K, V>& value) {
        JsonDetail::WriteMap(w, value);
    }
};

// Members are written in the order of the map's comparator, not in the order they were read;
// OrderedMap is the choice where that order matters.
template <typename K, typename V, typename C, typename A>
struct JsonTraits<std::map<K, V, C, A>> {
    static bool Read(JsonReader& r, std::map<K, V, C, A>& out) {
        out.clear();
        return JsonDetail::ReadMap<std::map<K, V, C, A>, K, V>(
            r, out, [](std::map<K, V, C, A>& m, const K& key) -> V& {
                V& slot = m[key];
                // A repeated key finds the slot still holding the earlier value. For
                // {"a":{"x":1},"a":{"y":2}} with record values, skipping the reset would leave x
                // at 1 from the first object.
                slot = V{};
                return slot;
            });
    }
    template <typename Sink>
    static void Write(Sink& w, const std::map<K, V, C, A>& value) {
        JsonDetail::WriteMap(w, value);
    }
};

// Reading goes through a constant table of names and function pointers built from T::JsonFields(),
// so a member found at run time leads to code compiled for its type. Writing needs no look-up and
// walks the field tuple directly. T must be default constructible, as null assigns T{}.
template <JsonRecord T>
struct JsonTraits<T> {
    static constexpr auto Fields = T::JsonFields();
    static constexpr size_t Count = std::tuple_size_v<std::remove_cv_t<decltype(Fields)>>;

    using ReadFunction = bool (*)(JsonReader&, T&);
    struct Entry {
        std::string_view Name;
        ReadFunction Read;
    };

    // One instance exists per field, all with the same signature, which lets them share a table. A
    // computed field still has to consume its value, or the reader would not stand at the next
    // member.
    template <size_t I>
    static bool ReadField(JsonReader& r, T& out) {
        constexpr auto field = std::get<I>(Fields);
        using F = std::remove_cv_t<decltype(field)>;
        if constexpr (JsonDetail::IsField<F>::value) {
            using M = typename JsonDetail::FieldType<F>::Type;
            return JsonTraits<M>::Read(r, out.*(field.Member));
        } else {
            return r.SkipValue();
        }
    }

    template <size_t... I>
    static constexpr std::array<Entry, Count> MakeTable(std::index_sequence<I...>) {
        return {Entry{std::get<I>(Fields).Name, &ReadField<I>}...};
    }

    static constexpr std::array<Entry, Count> Table = MakeTable(std::make_index_sequence<Count>{});

    static bool Read(JsonReader& r, T& out) {
        if (r.Peek() == JsonKind::Null) {
            out = T{};
            return r.ReadNull();
        }
        // For an object, out is not reset: members the text leaves out keep whatever the caller
        // passed in.
        if (!r.BeginObject())
            return false;
        std::string_view key;
        size_t cursor = 0;
        while (r.NextMember(key)) {
            size_t found = Count;
            // A record without fields has an empty table, so the search is compiled out and its
            // members are all skipped.
            if constexpr (Count > 0) {
                // Members usually arrive in declaration order: try the one after the last match first.
                for (size_t k = 0; k < Count; ++k) {
                    // Goes round the table once from the cursor: with Count 5 and cursor 3 the
                    // order is 3, 4, 0, 1, 2. Text in declaration order thus matches on the first
                    // comparison.
                    size_t index = cursor + k < Count ? cursor + k : cursor + k - Count;
                    if (Table[index].Name == key) {
                        found = index;
                        break;
                    }
                }
                // Runs only after the exact pass has tried all names, so with both "id" and "ID"
                // declared each gets its own member. A key "Id" then goes to the one declared
                // first.
                if (found == Count) {
                    for (size_t k = 0; k < Count; ++k) {
                        if (EqualsIgnoreCase(Table[k].Name, key)) {
                            found = k;
                            break;
                        }
                    }
                }
            }
            if (found == Count) {
                // The cursor stays where it was, so an unknown member between two known ones does
                // not spoil the next first guess.
                if (!r.SkipValue())
                    return false;
                continue;
            }
            // Kept below Count, because the wrap above subtracts Count only once.
            cursor = found + 1 < Count ? found + 1 : 0;
            if (!Table[found].Read(r, out)) {
                // Uses the declared spelling, whatever case the text had. The path grows from the
                // inside out: for a bad price in the third item, "price" is added first, then
                // index 2, then the name of the list.
                r.AddPathMember(Table[found].Name);
                return false;
            }
        }
        return !r.Failed();
    }

    template <typename Sink>
    static void Write(Sink& w, const T& value) {
        if (!w.BeginObject())
            return;
        // The fold writes fields in declaration order, and overload resolution picks the stored or
        // the computed WriteField for each.
        std::apply([&](const auto&... field) { (WriteField(w, value, field), ...); }, Fields);
        w.EndObject();
    }

    template <typename Sink, typename C, typename M>
    static void WriteField(Sink& w, const T& value, const JsonField<C, M>& field) {
        w.Key(field.Name);
        JsonTraits<M>::Write(w, value.*(field.Member));
    }

    // The getter is called on a const record, so it must be a const member function. It may return
    // a reference; the traits are looked up for the bare type.
    template <typename Sink, typename C, typename R>
    static void WriteField(Sink& w, const T& value, const JsonComputedField<C, R>& field) {
        w.Key(field.Name);
        JsonTraits<std::remove_cvref_t<R>>::Write(w, (value.*(field.Getter))());
    }
};

} // namespace Zorva
