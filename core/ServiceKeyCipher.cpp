/*
 * Undoes a letter rotation by rotating on by 26 minus the shift: with shift 3, 'D' moves 23 places
 * and wraps round to 'A'.
 */
#include "core/ServiceKeyCipher.h"

namespace Zorva {

char Cipher(char c, int shift) {
    char base = 0;
    if (c >= 'A' && c <= 'Z')
        base = 'A';
    else if (c >= 'a' && c <= 'z')
        base = 'a';
    else
        return c;
    // In C++ the remainder keeps the sign, so 26 is added and the remainder taken again: -3
    // becomes 23.
    int k = ((shift % 26) + 26) % 26;
    return char(base + (c - base + k) % 26);
}

std::string DecodeAzureServiceKey(std::string_view encoded, int scramblingShift) {
    std::string out;
    out.reserve(encoded.size());
    for (char c : encoded)
        out += Cipher(c, 26 - scramblingShift);
    return out;
}

} // namespace Zorva
