#pragma once

// What a fuzz target asserts. A failed check prints where and why and aborts: libFuzzer reports
// it as a finding and keeps the input, the replay test fails on it.
//
//     ZORVA_FUZZ_CHECK(second == first, "written twice: " + first + " / " + second);
//
// The detail is only evaluated when the check fails.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Zorva::Fuzz {

[[noreturn]] inline void Failure(const char* file, int line, const char* condition,
                                 const std::string& detail) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n%s\n", file, line, condition, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Text with control and non-ASCII bytes escaped, cut to a readable length, for failure details.
inline std::string Printable(std::string_view text, size_t limit = 400) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        }
    }
    if (out.size() >= limit)
        out += "...";
    return out;
}

} // namespace Zorva::Fuzz

#define ZORVA_FUZZ_CHECK(condition, detail)                                                                  \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::Zorva::Fuzz::Failure(__FILE__, __LINE__, #condition, (detail));                                \
    } while (false)
