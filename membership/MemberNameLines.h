#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// How the cards set a name: a name with a "-" in it (a double-barrelled name) goes on two lines,
// broken at a blank; other names, and names without a blank, stay as they are.
namespace MemberNameLines {

// At the first blank: 'Mary Smith-Jones' gives 'Mary' and 'Smith-Jones' (the member card).
std::string BreakAtFirstBlank(std::string_view name);
// At the last blank: 'Dr. Mary Ann Smith-Jones' gives 'Dr. Mary Ann' and 'Smith-Jones' (the guest card).
std::string BreakAtLastBlank(std::string_view name);

} // namespace MemberNameLines
} // namespace Zorva
