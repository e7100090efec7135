#pragma once

// The JSON reading and writing of one type, for code that should not compile the JSON layer's
// templates: widely included headers (the application manager, the main view controller, the
// preference layer, the parameter dictionary) call these functions and link against one explicit
// instantiation per type.
//
// The members are defined in Json.h. A source file that includes Json.h can use them for any type.
// Elsewhere a type needs its instantiation, made once in the type's own source file:
//
//     // TicketEntity.h                                 // TicketEntity.cpp
//     extern template struct JsonCodec<TicketEntity>;   #include "platform/json/Json.h"
//                                                       template struct JsonCodec<TicketEntity>;
//
// JsonCodec<T> also reads and writes std::shared_ptr<T>; a list that is stored, sent or answered
// whole has its own instantiation (JsonCodec<std::vector<TicketEntity>>) beside its element's. A
// missing instantiation is a link error naming JsonCodec<T>.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

class DateTime;
class JsonValue;
class NullableString;

template <typename T>
struct JsonCodec {
    // ToJson: compact text, "null" (and one log line) when the value nests too deep.
    static std::string Write(const T& value);
    // Null as "null".
    static std::string WriteShared(const std::shared_ptr<T>& value);
    // ToJsonValue.
    static JsonValue WriteValue(const T& value);
    // FromJson: the whole text into a fresh value moved to `out`; `out` is untouched on failure.
    static bool Read(std::string_view text, T& out);
    // JSON null reads as nullptr.
    static bool ReadShared(std::string_view text, std::shared_ptr<T>& out);
};

// Whole texts through the codecs: a shared value goes through its element's codec.
template <typename T>
std::string EncodeJson(const T& value) {
    return JsonCodec<T>::Write(value);
}
template <typename T>
std::string EncodeJson(const std::shared_ptr<T>& value) {
    return JsonCodec<T>::WriteShared(value);
}
template <typename T>
bool DecodeJson(std::string_view text, T& out) {
    return JsonCodec<T>::Read(text, out);
}
template <typename T>
bool DecodeJson(std::string_view text, std::shared_ptr<T>& out) {
    return JsonCodec<T>::ReadShared(text, out);
}

// Instantiated in JsonCodec.cpp: the values of parameter dictionaries other than records.
extern template struct JsonCodec<bool>;
extern template struct JsonCodec<double>;
extern template struct JsonCodec<float>;
extern template struct JsonCodec<std::string>;
extern template struct JsonCodec<NullableString>;
extern template struct JsonCodec<std::optional<int>>;
extern template struct JsonCodec<DateTime>;
extern template struct JsonCodec<std::vector<int>>;
extern template struct JsonCodec<std::vector<std::string>>;

} // namespace Zorva
