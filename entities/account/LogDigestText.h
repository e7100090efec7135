#pragma once

#include "platform/json/NullableString.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Zorva::LogDigestText {

// The pieces of a record's log digest: "2 contacts", "1 contact".
std::string Count(size_t count, std::string_view singular);
// Whether a value is there, without the value: "given", "empty" or "null".
std::string_view Presence(const NullableString& value);

} // namespace Zorva::LogDigestText
