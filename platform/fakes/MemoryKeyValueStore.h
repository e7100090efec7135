/*
 * Keeps keys and values in a sorted map and hands out copies, so a later Set or Delete does not
 * change what a caller already holds.
 */
#pragma once

#include "platform/services/IKeyValueStore.h"

#include <functional>
#include <map>

namespace Zorva {

// Key-value store held in memory only, for tests of the layers above the store.
class MemoryKeyValueStore final : public IKeyValueStore {
public:
    // A key set to an empty value gives an empty string, not nothing.
    std::optional<std::string> Get(std::string_view key) const override {
        auto found = _entries.find(key);
        if (found == _entries.end())
            return std::nullopt;
        return found->second;
    }

    bool Has(std::string_view key) const override { return _entries.find(key) != _entries.end(); }

    void Set(std::string_view key, std::string_view value) override {
        // Strings for the key are built only when it is new; otherwise just the value is
        // overwritten.
        auto found = _entries.find(key);
        if (found == _entries.end())
            _entries.emplace(std::string(key), std::string(value));
        else
            found->second.assign(value);
    }

    void Delete(std::string_view key) override {
        auto found = _entries.find(key);
        if (found != _entries.end())
            _entries.erase(found);
    }

    // Keys come in the map's sorted order, not the order they were set.
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries)
            keys.push_back(entry.first);
        return keys;
    }

private:
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> _entries;
};

} // namespace Zorva
