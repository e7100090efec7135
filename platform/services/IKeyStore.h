#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

// Seals secrets so they can be stored, and opens them again. The sealed form is printable text, never
// contains the plaintext, and is authenticated: a text that was altered, cut short or sealed under
// another key does not open.
class IKeyStore {
public:
    virtual ~IKeyStore() = default;

    // The sealed text; empty when nothing can be sealed (the secret is never returned in the clear).
    virtual std::string Seal(std::string_view plaintext) = 0;
    // The plaintext, or nullopt when the text cannot be opened with this store's key.
    virtual std::optional<std::string> Open(std::string_view sealed) = 0;
};

} // namespace Zorva
