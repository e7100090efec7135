#pragma once

#include <string_view>

namespace Zorva::Service {

// Comparison of secrets presented by callers with the stored ones.
class AccessCode {
public:
    // True when both are equal and not empty. Both sides are hashed first, so the time taken depends
    // neither on where they differ nor on their lengths.
    static bool Matches(std::string_view presented, std::string_view stored);
};

} // namespace Zorva::Service
