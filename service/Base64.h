#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zorva::Service {

// Base64 as the reports carry their pictures: the standard alphabet with "=" padding, nothing else.
class Base64 {
public:
    // The bytes; nothing when the text is not strict Base64 (other characters, a bad length or
    // padding, or bits left over).
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace Zorva::Service
