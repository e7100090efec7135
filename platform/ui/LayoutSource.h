#pragma once

#include "platform/engine/Math.h"

namespace Zorva {

// A component whose content decides the size its object asks of a layout container: a text (its
// measured size), a container (the size of what it holds).
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    // The size the content takes when it may be at most maxWidth wide (a text wraps there).
    virtual Vector2 PreferredSize(float maxWidth) const = 0;
};

} // namespace Zorva
