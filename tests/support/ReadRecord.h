#pragma once

#include "platform/json/Json.h"

#include <gtest/gtest.h>
#include <string_view>

namespace Zorva::Testing {

// Reads a record from JSON text, failing the test (with the reader's message) when it does not read.
template <typename T>
T Read(std::string_view text) {
    T value;
    JsonError error;
    EXPECT_TRUE(FromJson(text, value, &error)) << error.Message << " in " << text;
    return value;
}

} // namespace Zorva::Testing
