/*
 * Fills the wrapped JSON object from a list of pairs, in list order, through the same SetValue
 * that callers use.
 */
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

ParameterDictionary::ParameterDictionary(
    std::initializer_list<std::pair<std::string_view, JsonValue>> entries) {
    for (const auto& [key, value] : entries)
        SetValue(key, value);
}

void ParameterDictionary::SetValue(std::string_view key, JsonValue value) {
    _values.Set(key, std::move(value));
}

} // namespace Zorva
