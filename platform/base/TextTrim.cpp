/*
 * Cuts a text to the span from its first to its last byte that is not ASCII white space.
 */
#include "platform/base/TextTrim.h"

namespace Zorva {

std::string TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace Zorva
