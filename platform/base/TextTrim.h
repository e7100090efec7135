#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// The text without the ASCII white space (blank, tab, line breaks, form feed, vertical tab) at
// either end.
std::string TrimWhiteSpace(std::string_view text);

} // namespace Zorva
