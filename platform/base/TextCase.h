#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// Ordinal, invariant-culture case handling of ASCII letters (other bytes are left alone).
std::string ToLowerInvariant(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace Zorva
