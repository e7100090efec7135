#pragma once

#include <string>
#include <string_view>

namespace Zorva::Service {

// Secrets the service hands out (tokens, validation codes) and the hashes it keeps of them.
class SecretToken {
public:
    // 32 random bytes from the system's CSPRNG, base64url without padding (43 characters).
    // Empty when the generator fails.
    static std::string NewToken();
    // Six decimal digits, uniformly drawn from the CSPRNG. Empty when the generator fails.
    static std::string NewValidationCode();
    // `count` decimal digits, each uniformly drawn from the CSPRNG. Empty when the generator fails.
    static std::string NewDigits(int count);

    // SHA-256 of the text (32 raw bytes).
    static std::string Hash(std::string_view text);
    // SHA-256 of a validation code bound to the sign-in it was sent for, so equal codes of two
    // sign-ins hash differently.
    static std::string HashCode(std::string_view signInHash, std::string_view code);
    // Equality of two hashes in constant time; false when either is empty or the lengths differ.
    static bool HashesEqual(std::string_view a, std::string_view b);

    static std::string Base64Url(std::string_view bytes);
};

} // namespace Zorva::Service
