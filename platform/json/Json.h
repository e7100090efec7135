#pragma once

// The app's one JSON layer: records, lists and dictionaries to JSON text and back.
//
//     std::string text = ToJson(ticket);
//     TicketEntity copy;
//     if (!FromJson(text, copy)) { ... }
//
// Nothing here throws. A failed read leaves the target as it was.

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonTraits.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonValueBuilder.h"
#include "platform/json/JsonWriter.h"

#include <string>
#include <string_view>
#include <utility>

namespace Zorva {

namespace JsonDetail {
void LogDecodeFailure(std::string_view what, const JsonError& error);
void LogEncodeFailure();
} // namespace JsonDetail

// False when the value nests deeper than JsonWriter::DefaultMaxDepth (a reference cycle).
template <typename T>
bool TryToJson(const T& value, std::string& out) {
    std::string text;
    JsonWriter writer(text);
    JsonTraits<T>::Write(writer, value);
    if (writer.Failed())
        return false;
    out = std::move(text);
    return true;
}

// Compact JSON text; "null" (and one log line) when TryToJson fails.
template <typename T>
std::string ToJson(const T& value) {
    std::string out;
    if (!TryToJson(value, out)) {
        JsonDetail::LogEncodeFailure();
        return "null";
    }
    return out;
}

template <typename T>
JsonValue ToJsonValue(const T& value) {
    JsonValueBuilder builder;
    JsonTraits<T>::Write(builder, value);
    return builder.Take();
}

// Reads the whole text (one value, white space around it) into a fresh T and moves it to `out`.
// On failure `out` is untouched and `error`, when given, tells why and where.
template <typename T>
bool FromJson(std::string_view text, T& out, JsonError* error = nullptr,
              int maxDepth = JsonValue::DefaultMaxDepth) {
    JsonReader reader(text, maxDepth);
    T value{};
    if (JsonTraits<T>::Read(reader, value) && reader.Finish()) {
        out = std::move(value);
        return true;
    }
    if (!reader.Failed())
        reader.Fail("could not read the value");
    if (error)
        *error = reader.Error();
    return false;
}

// FromJson, or the fallback with one warning log line naming `what` (no JSON content is logged).
template <typename T>
T FromJsonOr(std::string_view text, T fallback, std::string_view what) {
    JsonError error;
    T value{};
    if (FromJson(text, value, &error))
        return value;
    JsonDetail::LogDecodeFailure(what, error);
    return fallback;
}

template <typename T>
bool FromJsonValue(const JsonValue& json, T& out, JsonError* error = nullptr) {
    return FromJson(json.ToString(), out, error, JsonValue::MaxDepthLimit);
}

template <typename T>
std::string JsonCodec<T>::Write(const T& value) {
    return ToJson(value);
}

template <typename T>
std::string JsonCodec<T>::WriteShared(const std::shared_ptr<T>& value) {
    return ToJson(value);
}

template <typename T>
JsonValue JsonCodec<T>::WriteValue(const T& value) {
    return ToJsonValue(value);
}

template <typename T>
bool JsonCodec<T>::Read(std::string_view text, T& out) {
    return FromJson(text, out);
}

template <typename T>
bool JsonCodec<T>::ReadShared(std::string_view text, std::shared_ptr<T>& out) {
    return FromJson(text, out);
}

} // namespace Zorva
