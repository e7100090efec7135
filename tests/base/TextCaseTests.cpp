/*
 * Checks that case folding touches the letters A to Z only and leaves other bytes as they are,
 * including those of UTF-8 characters. Both functions are compared with fixed results.
 */
#include "platform/base/TextCase.h"

#include <gtest/gtest.h>
#include <string>

using namespace Zorva;

namespace {

TEST(TextCase, EqualsIgnoreCaseFoldsAsciiLettersOnly) {
    struct Case {
        std::string A, B;
        bool Equal;
    };
    const Case cases[] = {
        {"", "", true},
        {"true", "TRUE", true},
        {"InitialZorvaData", "initialzorvadata", true},
        {"a-b_1", "A-B_1", true},
        {"true", "true ", false}, // lengths differ
        {"[", "{", false},        // '[' + 32 is '{': only letters fold
        {"@", "`", false},
        {"\xC3\x89", "\xC3\xA9", false}, // É and é: bytes beyond ASCII are compared as they are
        {"\xC3\x89", "\xC3\x89", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.A + " / " + c.B);
        // Both orders are tried, since the answer must not depend on which text comes first.
        EXPECT_EQ(EqualsIgnoreCase(c.A, c.B), c.Equal);
        EXPECT_EQ(EqualsIgnoreCase(c.B, c.A), c.Equal);
    }
}

TEST(TextCase, ToLowerInvariantLowersAsciiLettersOnly) {
    // Digits, spaces and punctuation pass through unchanged between the lowered letters.
    EXPECT_EQ(ToLowerInvariant("WWAN0 Ppp-Usb_Z"), "wwan0 ppp-usb_z");
    EXPECT_EQ(ToLowerInvariant("[@]\xC3\x89"), "[@]\xC3\x89");
    EXPECT_EQ(ToLowerInvariant(""), "");
}

} // namespace
