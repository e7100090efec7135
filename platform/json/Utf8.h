#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorva {

// Length of the valid UTF-8 sequence starting at p (its lead byte is >= 0x80), or 0 when it is
// invalid: a bad lead or continuation byte, a sequence cut short by end, an overlong form, a
// surrogate or a value past U+10FFFF. The code point goes to codePoint when given.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end, uint32_t* codePoint = nullptr);

} // namespace Zorva
