#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// Rotates a letter by shift places within its own alphabet (upper or lower case); any other
// character is returned as it is.
char Cipher(char c, int shift);
// Undoes the service key's scrambling: every letter rotated back by scramblingShift places.
std::string DecodeAzureServiceKey(std::string_view encoded, int scramblingShift);

} // namespace Zorva
