#pragma once

namespace Zorva::Testing {

// Whether the build runs under AddressSanitizer's leak checker, which reports the allocations that
// the OpenGL driver leaves at exit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderLeakChecker = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderLeakChecker = true;
#else
inline constexpr bool UnderLeakChecker = false;
#endif
#else
inline constexpr bool UnderLeakChecker = false;
#endif

} // namespace Zorva::Testing
