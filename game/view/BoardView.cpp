/*
 * Draws a board with pooled block views. Each frame, Update passes the cell size to the touch
 * input, notes a change of the view's size and calls Render only if something differs from the
 * last drawing. SetBoard must come first; until then Update does nothing.
 */
#include "game/view/BoardView.h"

#include "platform/engine/GameObject.h"

namespace Kolvar {

void BoardView::SetBoard(Board& board) {
    gameBoard = &board;
    // One view per cell and ten spare for the shadow: a 10 by 20 board gets 210.
    const int poolSize = board.width * board.height + 10;
    if (!pool || pool->Size() != static_cast<std::size_t>(poolSize)) {
        if (pool)
            pool->DestroyAll();
        pool = std::make_unique<BlockViewPool>(blockTemplate, poolSize, Owner());
    }
    // The new board may have the same hash as the one drawn before, so the hash alone could miss
    // the change.
    forceRender = true;
}

TouchInput& BoardView::GetTouchInput() {
    if (!touchInput)
        touchInput = std::make_unique<TouchInput>(GetRuntime());
    return *touchInput;
}

bool BoardView::NeedsRender() const {
    return gameBoard && (forceRender || gameBoard->GetHashCode() != renderedBoardHash);
}

float BoardView::CellSize() const {
    if (!gameBoard || gameBoard->width <= 0)
        return 0;
    return Transform().WorldRect().width / static_cast<float>(gameBoard->width);
}

void BoardView::Update() {
    if (!gameBoard)
        return;
    GetTouchInput().blockSize = CellSize();
    const Zorva::Vector2 size = Transform().WorldRect().Size();
    if (size != renderedSize) {
        // Stored before Render, which computes its origin from this size.
        renderedSize = size;
        forceRender = true;
    }
    if (NeedsRender())
        Render();
}

void BoardView::Render() {
    const float size = CellSize();
    // Cells are measured from the lower-left corner; block positions from the pivot.
    const Zorva::Vector2 origin = Transform().Pivot() * renderedSize;
    // Everything is drawn anew; views shown before and again now simply stay shown.
    pool->ReleaseAll();
    for (const auto& cell : gameBoard->GetPieceShadow())
        DrawCell(cell, shadowBlockSprite, Layer::PieceShadow, size, origin);
    for (const auto& block : gameBoard->Blocks) {
        const auto type = static_cast<std::size_t>(block->Type);
        // A type without a picture slot draws with a null sprite instead of reading past the
        // array.
        DrawCell(block->Position, type < blockSprites.size() ? blockSprites[type] : nullptr, Layer::Blocks,
                 size, origin);
    }
    pool->DeactivateUnused();
    renderedBoardHash = gameBoard->GetHashCode();
    forceRender = false;
    ++renderCount;
}

void BoardView::DrawCell(const Kolvar::Position& cell, const Zorva::PicturePtr& sprite, Layer layer,
                         float size, Zorva::Vector2 origin) {
    BlockView* view = pool->GetAndActivate();
    // When the pool runs out, the remaining cells are left undrawn.
    if (!view)
        return;
    view->SetSprite(sprite);
    // Must follow SetSprite, because the height depends on the sprite's aspect.
    view->SetSize(size);
    // Half a cell is added because the position is the block's centre. With size 40, column 3 and
    // origin.x 200, x is 120 + 20 - 200 = -60.
    view->SetPosition(size * static_cast<float>(cell.Column) + size / 2 - origin.x,
                      size * static_cast<float>(cell.Row) + size / 2 - origin.y, static_cast<float>(layer));
}

} // namespace Kolvar
