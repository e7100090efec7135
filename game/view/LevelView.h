#pragma once

#include "game/rules/Game.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <optional>

namespace Kolvar {

// Shows the level number and the rows cleared so far.
class LevelView : public Zorva::Component {
public:
    void SetGame(Game& newGame) { game = &newGame; }

    Zorva::Ref<Zorva::Text> level;
    Zorva::Ref<Zorva::Text> lines;

protected:
    void Update() override;

private:
    Game* game = nullptr;
    std::optional<int> shownLines;
};

} // namespace Kolvar
