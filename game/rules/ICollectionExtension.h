#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Kolvar {

// Mapping a collection and taking its extremes.
class ICollectionExtension {
public:
    template <typename Collection, typename Func>
    static auto Map(const Collection& collection, Func func) {
        using Result = std::decay_t<std::invoke_result_t<Func&, const typename Collection::value_type&>>;
        std::vector<Result> mapped;
        mapped.reserve(std::size(collection));
        for (const auto& item : collection)
            mapped.push_back(func(item));
        return mapped;
    }

    // The smallest element; a value-initialised one for an empty collection.
    template <typename Collection>
    static typename Collection::value_type Min(const Collection& collection) {
        auto it = std::min_element(std::begin(collection), std::end(collection));
        return it == std::end(collection) ? typename Collection::value_type{} : *it;
    }

    // The largest element; a value-initialised one for an empty collection.
    template <typename Collection>
    static typename Collection::value_type Max(const Collection& collection) {
        auto it = std::max_element(std::begin(collection), std::end(collection));
        return it == std::end(collection) ? typename Collection::value_type{} : *it;
    }
};

} // namespace Kolvar
