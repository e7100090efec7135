/*
 * Seals a secret by appending it to a list and handing out its index as text, which Open reads
 * back. Secrets are never removed or merged, so an index stays good for the store's life, and
 * sealing the same text twice gives two different results.
 */
#include "platform/fakes/MemoryKeyStore.h"

#include <charconv>

namespace Zorva {

namespace {
constexpr std::string_view Prefix = "sealed:";
}

std::string MemoryKeyStore::Seal(std::string_view plaintext) {
    // A failed seal stores nothing, so SealCount stays put.
    if (FailsToSeal)
        return {};
    _secrets.emplace_back(plaintext);
    return std::string(Prefix) + std::to_string(_secrets.size() - 1);
}

std::optional<std::string> MemoryKeyStore::Open(std::string_view sealed) {
    if (sealed.substr(0, Prefix.size()) != Prefix)
        return std::nullopt;
    std::string_view number = sealed.substr(Prefix.size());
    size_t index = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // Only the number as Seal wrote it: no sign, no leading zero, nothing after it.
    if (error != std::errc() || end != number.data() + number.size() || index >= _secrets.size() ||
        number != std::to_string(index))
        return std::nullopt;
    return _secrets[index];
}

} // namespace Zorva
