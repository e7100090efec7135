#pragma once

#include <string>
#include <string_view>

namespace Zorva::Service {

// The app receives its service key rotated: every letter moved forward by the institution's scrambling
// shift within its own alphabet (upper or lower case), everything else untouched. The app rotates it
// back by 26 - shift. This is obfuscation only; the key is a secret all the same.
class ServiceKeyCodec {
public:
    static constexpr int MinShift = 1;
    static constexpr int MaxShift = 25;

    static bool IsValidShift(int shift) { return shift >= MinShift && shift <= MaxShift; }

    // Rotates a letter by `shift` places (any whole number, reduced modulo 26); other characters pass.
    static char Cipher(char c, int shift);

    // The form handed out in the settings dictionary.
    static std::string Encode(std::string_view key, int shift);
    // The inverse of Encode.
    static std::string Decode(std::string_view encoded, int shift);
};

} // namespace Zorva::Service
