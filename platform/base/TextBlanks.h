#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// Blanks at the edges of texts: ASCII white space (blank, tab, line feed, vertical tab, form feed,
// carriage return) and the no-break space U+00A0, which names and levels from the service may carry.

// The text without the blanks at both ends.
std::string TrimBlanks(std::string_view text);
// Empty or blanks only.
bool IsBlank(std::string_view text);

} // namespace Zorva
