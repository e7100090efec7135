/*
 * Trims a text by measuring one blank at a time from each end, since a no-break space takes two
 * UTF-8 bytes and an ASCII blank one.
 */
#include "platform/base/TextBlanks.h"

namespace Zorva {

namespace {

constexpr unsigned char NoBreakLead = 0xC2;
constexpr unsigned char NoBreakTrail = 0xA0;

bool IsAsciiBlank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The size of the blank that starts at `at` (0 when none).
size_t BlankAt(std::string_view text, size_t at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (IsAsciiBlank(c))
        return 1;
    // The size check keeps a lone 0xC2 in last place from reading past the end; that byte counts
    // as text.
    if (c == NoBreakLead && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == NoBreakTrail)
        return 2;
    return 0;
}

// The size of the blank that ends just before `end` (0 when none).
size_t BlankBefore(std::string_view text, size_t end) {
    // Needs an end of at least 1, which the loop in TrimBlanks ensures by stopping at first.
    unsigned char c = static_cast<unsigned char>(text[end - 1]);
    if (IsAsciiBlank(c))
        return 1;
    if (c == NoBreakTrail && end >= 2 && static_cast<unsigned char>(text[end - 2]) == NoBreakLead)
        return 2;
    return 0;
}

} // namespace

std::string TrimBlanks(std::string_view text) {
    size_t first = 0;
    while (first < text.size()) {
        size_t blank = BlankAt(text, first);
        if (blank == 0)
            break;
        first += blank;
    }
    size_t end = text.size();
    // For blanks only, first has already reached the end, so this loop is skipped and the result
    // is empty.
    while (end > first) {
        size_t blank = BlankBefore(text, end);
        if (blank == 0)
            break;
        end -= blank;
    }
    return std::string(text.substr(first, end - first));
}

bool IsBlank(std::string_view text) {
    return TrimBlanks(text).empty();
}

} // namespace Zorva
