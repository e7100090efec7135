/*
 * Decodes Base64 text into exact bytes or nothing at all. A lookup table built at compile time
 * turns each character into six bits, which Decode gathers into bytes; empty text gives an empty
 * string.
 */
#include "service/Base64.h"

#include <array>

namespace Zorva::Service {

namespace {

constexpr std::array<signed char, 256> MakeTable() {
    std::array<signed char, 256> table{};
    // Characters outside the alphabet, "=" among them, stay at -1, since 0 is the value of "A".
    table.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    }
    return table;
}

constexpr std::array<signed char, 256> Table = MakeTable();

} // namespace

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // A third "=" is not taken as padding; it stays among the digits and fails the table lookup.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    const std::size_t digits = text.size() - padding;
    std::string out;
    out.reserve(digits / 4 * 3 + 2);
    unsigned int bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const signed char value = Table[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<unsigned int>(value);
        count += 6;
        // "QQ==" gives 16 and 16, so bits is 1040 and count 12; shifting by 4 yields 65, "A", and
        // the 4 bits left are 0. "QR==" leaves 1 and is refused below.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    // What is left must be zero bits of the last digit.
    if ((bits & ((1u << count) - 1)) != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace Zorva::Service
