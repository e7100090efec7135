/*
 * Decodes one multi-byte UTF-8 sequence: the lead byte fixes the length, continuation bytes add
 * six bits each, and the assembled value is range-checked last.
 */
#include "platform/json/Utf8.h"

namespace Zorva {

size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end, uint32_t* codePoint) {
    unsigned char c = p[0];
    size_t n;
    uint32_t cp;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < n)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // E0 9F BF assembles to 0x7FF, which fits in two bytes, so it is refused as overlong.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    if (codePoint)
        *codePoint = cp;
    return n;
}

} // namespace Zorva
