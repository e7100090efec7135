/*
 * Joins several inputs: Update and Cancel reach them all, while GetPlayerAction stops at the first
 * action, so list order is priority.
 */
#include "game/input/UniversalInput.h"

#include <utility>

namespace Kolvar {

UniversalInput::UniversalInput(std::vector<IPlayerInput*> inputs) : inputs(std::move(inputs)) {
    // Needs this->, as the parameter is already moved from.
    std::erase(this->inputs, nullptr);
}

std::optional<PlayerAction> UniversalInput::GetPlayerAction() {
    for (IPlayerInput* input : inputs) {
        if (auto action = input->GetPlayerAction())
            return action;
    }
    return std::nullopt;
}

void UniversalInput::Update() {
    for (IPlayerInput* input : inputs)
        input->Update();
}

void UniversalInput::Cancel() {
    for (IPlayerInput* input : inputs)
        input->Cancel();
}

} // namespace Kolvar
