/*
 * Puts a name on two lines by swapping one blank for a line break; the public functions differ
 * only in which blank they look for.
 */
#include "membership/MemberNameLines.h"

namespace Zorva::MemberNameLines {

namespace {

std::string BreakAt(std::string_view name, size_t blank) {
    // Both tests come before the split: with no blank, blank + 1 would wrap to 0 and repeat the
    // whole name.
    if (name.find('-') == std::string_view::npos || blank == std::string_view::npos)
        return std::string(name);
    return std::string(name.substr(0, blank)) + "\n" + std::string(name.substr(blank + 1));
}

} // namespace

std::string BreakAtFirstBlank(std::string_view name) {
    return BreakAt(name, name.find(' '));
}

std::string BreakAtLastBlank(std::string_view name) {
    return BreakAt(name, name.rfind(' '));
}

} // namespace Zorva::MemberNameLines
