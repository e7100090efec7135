#pragma once

#include "game/rules/PlayerAction.h"

#include <optional>

namespace Kolvar {

// A source of the player's actions, asked once per frame.
class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;
    // The action of this frame, if any.
    virtual std::optional<PlayerAction> GetPlayerAction() = 0;
    // Reads the device; called once per frame before GetPlayerAction.
    virtual void Update() = 0;
    // Drops any action in progress.
    virtual void Cancel() = 0;
};

} // namespace Kolvar
