/*
 * Keeps the entries in a vector, which gives the order, and finds keys by a linear scan while
 * there are at most 16. Above that, _index maps each key to its position in the vector. Append and
 * Erase keep the two in step, and _index is empty whenever the scan is in use. Keys must not be
 * changed through an iterator, because _index would still hold the old ones.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zorva {

// A dictionary that enumerates its entries in insertion order. Replacing a value keeps its
// position; Erase keeps the order of the rest. Look-ups are hashed once the map holds more
// than a few entries.
template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // A repeated key keeps its first position and takes its last value.
        for (const auto& e : entries)
            Set(e.first, e.second);
    }

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    void Reserve(size_t n) { _entries.reserve(n); }

    bool Contains(const K& key) const { return IndexOf(key) != Npos; }
    // The pointer is good only until an entry is added or erased, as either can move the vector's
    // elements.
    V* Find(const K& key) {
        size_t i = IndexOf(key);
        return i == Npos ? nullptr : &_entries[i].second;
    }
    const V* Find(const K& key) const {
        size_t i = IndexOf(key);
        return i == Npos ? nullptr : &_entries[i].second;
    }
    // The value, appended default-constructed when missing.
    V& operator[](const K& key) {
        size_t i = IndexOf(key);
        if (i != Npos)
            return _entries[i].second;
        return Append(key, V{});
    }
    V& Set(const K& key, V value) {
        size_t i = IndexOf(key);
        if (i != Npos) {
            _entries[i].second = std::move(value);
            return _entries[i].second;
        }
        return Append(key, std::move(value));
    }
    bool Erase(const K& key) {
        size_t i = IndexOf(key);
        if (i == Npos)
            return false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        // Every entry behind the erased one has moved down by one, so all stored positions are
        // rebuilt; going from 17 entries to 16 just empties the index.
        Reindex();
        return true;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr size_t Npos = static_cast<size_t>(-1);
    static constexpr size_t IndexThreshold = 16;

    size_t IndexOf(const K& key) const {
        if (_entries.size() > IndexThreshold) {
            auto it = _index.find(key);
            return it == _index.end() ? Npos : it->second;
        }
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].first == key)
                return i;
        }
        return Npos;
    }
    // The key must not be present yet; operator[] and Set look it up first.
    V& Append(const K& key, V value) {
        _entries.emplace_back(key, std::move(value));
        if (_entries.size() > IndexThreshold) {
            // Empty here means the 17th entry has just crossed the threshold, so the 16 before it
            // must be indexed as well.
            if (_index.empty())
                Reindex();
            else
                _index.emplace(key, _entries.size() - 1);
        }
        return _entries.back().second;
    }
    void Reindex() {
        _index.clear();
        if (_entries.size() <= IndexThreshold)
            return;
        for (size_t i = 0; i < _entries.size(); ++i)
            _index.emplace(_entries[i].first, i);
    }

    std::vector<value_type> _entries;
    std::unordered_map<K, size_t> _index;
};

} // namespace Zorva
