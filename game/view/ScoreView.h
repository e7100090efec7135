#pragma once

#include "game/rules/Game.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <optional>

namespace Kolvar {

// Shows the game's score, padded to a fixed number of digits.
class ScoreView : public Zorva::Component {
public:
    void SetGame(Game& newGame) { game = &newGame; }

    Zorva::Ref<Zorva::Text> scoreText;

protected:
    void Update() override;

private:
    Game* game = nullptr;
    std::optional<int> shownValue;
};

} // namespace Kolvar
