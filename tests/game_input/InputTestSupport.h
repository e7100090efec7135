#pragma once

#include "game/rules/IPlayerInput.h"
#include "game/rules/PlayerAction.h"
#include "platform/engine/Runtime.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Kolvar::Testing {

constexpr double Frame60 = 1.0 / 60.0;

// One letter per action, '.' for none, so a run of frames reads as a string: "L..R.D".
inline char Letter(std::optional<PlayerAction> action) {
    if (!action)
        return '.';
    switch (*action) {
    case PlayerAction::MoveLeft:
        return 'L';
    case PlayerAction::MoveRight:
        return 'R';
    case PlayerAction::MoveDown:
        return 'D';
    case PlayerAction::Rotate:
        return 'T';
    case PlayerAction::Fall:
        return 'F';
    }
    return '?';
}

// A real runtime whose frames are stepped by hand; after each step the input is asked the way the
// game asks it: Update, then GetPlayerAction.
class RuntimeFixture : public ::testing::Test {
protected:
    std::optional<PlayerAction> Frame(IPlayerInput& input, double dt = Frame60) {
        runtime.Step(dt);
        input.Update();
        return input.GetPlayerAction();
    }

    Zorva::Runtime runtime;
    Zorva::Input& device = runtime.GetInput();
};

} // namespace Kolvar::Testing
