/*
 * Generates the codec members for these value types from the definitions in Json.h, so that
 * sources seeing just the extern declarations in JsonCodec.h can link.
 */
#include "platform/json/JsonCodec.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<bool>;
template struct JsonCodec<double>;
template struct JsonCodec<float>;
template struct JsonCodec<std::string>;
template struct JsonCodec<NullableString>;
template struct JsonCodec<std::optional<int>>;
template struct JsonCodec<DateTime>;
template struct JsonCodec<std::vector<int>>;
template struct JsonCodec<std::vector<std::string>>;

} // namespace Zorva
