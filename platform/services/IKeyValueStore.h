#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// Persistent map of string keys to string values (any bytes, empty strings included).
// Calls are synchronous: a read right after a write returns the new value. Once Set or Delete returns,
// the change survives a crash of the app. Nothing throws: a failing operation is reported to the
// implementation's warning sink and reads as absent.
class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;

    // The stored value, or nullopt when the key has none.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual bool Has(std::string_view key) const = 0;
    // Stores the value under the key, replacing any old one.
    virtual void Set(std::string_view key, std::string_view value) = 0;
    // Removes the entry; removing a missing key does nothing.
    virtual void Delete(std::string_view key) = 0;
    // Every key that has a value, in byte order.
    virtual std::vector<std::string> Keys() const = 0;
};

} // namespace Zorva
