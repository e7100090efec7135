/*
 * Keeps the back key's pending actions in a vector whose last entry is the next to run.
 */
#include "core/BackButtonStack.h"

#include <algorithm>

namespace Zorva {

void BackButtonStack::Push(NavigationLayerTypeEnum layer, std::function<void()> action) {
    bool replacesOwnLayer =
        layer == NavigationLayerTypeEnum::ExternalView || layer == NavigationLayerTypeEnum::OneWay;
    std::erase_if(_entries, [&](const BackActionEntity& e) {
        return replacesOwnLayer ? int(e.LayerType) >= int(layer) : int(e.LayerType) > int(layer);
    });
    _entries.push_back(BackActionEntity{layer, std::move(action)});
}

void BackButtonStack::Trigger() {
    while (!_entries.empty()) {
        // The entry leaves the stack before its action runs, so that action may push new entries
        // without losing them afterwards.
        BackActionEntity entry = std::move(_entries.back());
        _entries.pop_back();
        if (entry.Action) {
            entry.Action();
            return;
        }
    }
}

} // namespace Zorva
