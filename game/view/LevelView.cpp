#include "game/view/LevelView.h"

#include <string>

namespace Kolvar {

void LevelView::Update() {
    if (!game)
        return;
    // The level follows from the lines, so both change together.
    if (shownLines == game->Level.Lines)
        return;
    shownLines = game->Level.Lines;
    if (auto* text = level.Get())
        text->SetText(std::to_string(game->Level.Number()));
    if (auto* text = lines.Get())
        text->SetText(std::to_string(game->Level.Lines));
}

} // namespace Kolvar
