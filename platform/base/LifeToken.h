#pragma once

#include <memory>

namespace Zorva {

// Shared by an object and everything that must not outlive it (references, subscriptions,
// routines); cleared when the object is destroyed.
struct LifeToken {
    bool Alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

} // namespace Zorva
