#pragma once

#include "core/NavigationLayerTypeEnum.h"

#include <functional>
#include <vector>

namespace Zorva {

// What the platform's back key does next. Pushing on ExternalView or OneWay replaces every entry
// of that layer or above; pushing on a lower layer replaces the entries above it but stacks on
// entries of the same layer.
class BackButtonStack {
public:
    void Push(NavigationLayerTypeEnum layer, std::function<void()> action);
    // Pops entries until one with an action, and runs it. Does nothing when empty.
    void Trigger();
    const std::vector<BackActionEntity>& Entries() const { return _entries; }

private:
    std::vector<BackActionEntity> _entries;
};

} // namespace Zorva
