#include "game/view/ScoreView.h"

#include "game/view/ScoreFormat.h"

namespace Kolvar {

void ScoreView::Update() {
    Zorva::Text* text = scoreText.Get();
    if (!game || !text)
        return;
    // Written only when it changes, so an unchanged frame makes no string.
    if (shownValue == game->Score.Value)
        return;
    shownValue = game->Score.Value;
    text->SetText(ScoreFormat::Format(game->Score.Value));
}

} // namespace Kolvar
