#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_", "~"),
// for one value of a query string.
std::string PercentEncode(std::string_view value);

} // namespace Zorva
