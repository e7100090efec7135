/*
 * Rotates the letters of a service key within their own case. Both directions go through Cipher,
 * one character at a time, so length and non-letters are kept.
 */
#include "service/ServiceKeyCodec.h"

namespace Zorva::Service {

char ServiceKeyCodec::Cipher(char c, int shift) {
    char base = 0;
    if (c >= 'A' && c <= 'Z') {
        base = 'A';
    } else if (c >= 'a' && c <= 'z') {
        base = 'a';
    } else {
        return c;
    }
    // The second % 26 brings negative shifts into 0..25: -3 gives -3 + 26 = 23.
    const int k = ((shift % 26) + 26) % 26;
    return static_cast<char>(base + (c - base + k) % 26);
}

std::string ServiceKeyCodec::Encode(std::string_view key, int shift) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        out.push_back(Cipher(c, shift));
    }
    return out;
}

std::string ServiceKeyCodec::Decode(std::string_view encoded, int shift) {
    std::string out;
    out.reserve(encoded.size());
    for (char c : encoded) {
        out.push_back(Cipher(c, 26 - shift));
    }
    return out;
}

} // namespace Zorva::Service
