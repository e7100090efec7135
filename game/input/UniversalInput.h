#pragma once

#include "game/rules/IPlayerInput.h"

#include <vector>

namespace Kolvar {

// Several inputs as one: each frame every input reads its device, and the first of them, in
// order, that has an action gives it.
class UniversalInput : public IPlayerInput {
public:
    // The inputs are not owned and must outlive this one; null entries are left out.
    explicit UniversalInput(std::vector<IPlayerInput*> inputs);

    std::optional<PlayerAction> GetPlayerAction() override;
    void Update() override;
    void Cancel() override;

    const std::vector<IPlayerInput*>& Inputs() const { return inputs; }

private:
    std::vector<IPlayerInput*> inputs;
};

} // namespace Kolvar
