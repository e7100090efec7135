#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Zorva::Testing {

// A PNG of the service's kind (8-bit RGB) taken apart.
struct DecodedPng {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::string Pixels; // filter byte + RGB per row

    // The colours of every `step`-th pixel of every `step`-th row, as 0xRRGGBB.
    std::set<std::uint32_t> SampledColours(std::size_t step) const;
};

// Walks the chunks, checks every CRC, and inflates the picture data.
::testing::AssertionResult DecodePng(const std::string& png, DecodedPng& out);

} // namespace Zorva::Testing
