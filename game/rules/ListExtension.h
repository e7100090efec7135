#pragma once

#include "platform/base/Random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kolvar {

class ListExtension {
public:
    // Appends value numDuplicates times.
    template <typename T>
    static void Add(std::vector<T>& list, const T& value, int numDuplicates) {
        for (int i = 0; i < numDuplicates; ++i)
            list.push_back(value);
    }

    // Shuffles in place: element i is swapped with one drawn from [i, count).
    template <typename T>
    static void Shuffle(std::vector<T>& list, Zorva::IRandom& random) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            // A generator outside its contract must not write past the list.
            int j = std::clamp(random.Next(i, count), i, count - 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // Removes and returns the first element; a value-initialised one when the list is empty.
    template <typename T>
    static T TakeFirst(std::vector<T>& list) {
        if (list.empty())
            return T{};
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
};

} // namespace Kolvar
