/*
 * Draws the board's next piece from pooled block views. SetBoard makes the pool once and forces a
 * redraw, since a new board may have the same next type; Update then calls Render only when forced
 * or when the size or type differs.
 */
#include "game/view/PieceView.h"

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <limits>

namespace Kolvar {

void PieceView::SetBoard(Board& newBoard) {
    board = &newBoard;
    if (!pool)
        pool = std::make_unique<BlockViewPool>(blockTemplate, blockPoolSize, Owner());
    forceRender = true;
}

void PieceView::Update() {
    if (!board)
        return;
    const Zorva::Vector2 size = Transform().WorldRect().Size();
    if (size != renderedSize) {
        renderedSize = size;
        forceRender = true;
    }
    const Piece next = board->nextPiece();
    if (renderedPieceType && !forceRender && next.Type == *renderedPieceType)
        return;
    Render(next);
}

void PieceView::Render(const Piece& piece) {
    pool->ReleaseAll();
    // The smaller side is shared among as many cells as the piece has blocks, so even a straight
    // piece fits: a 136 by 136 view and four blocks give 34.
    const float size = std::min(renderedSize.x, renderedSize.y) / static_cast<float>(piece.blocks.size());
    std::vector<BlockView*> drawn;
    // Starting from the opposite extremes lets the first block set all four bounds.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (const auto& block : piece.blocks) {
        BlockView* view = pool->GetAndActivate();
        if (!view)
            break;
        const auto type = static_cast<std::size_t>(block->Type);
        view->SetSprite(type < blockSprites.size() ? blockSprites[type] : nullptr);
        view->SetSize(size);
        const float x = size * static_cast<float>(block->Position.Column);
        const float y = size * static_cast<float>(block->Position.Row);
        view->SetPosition(x, y, 0);
        minX = std::min(minX, x - size / 2);
        maxX = std::max(maxX, x + size / 2);
        minY = std::min(minY, y - size / 2);
        maxY = std::max(maxY, y + size / 2);
        drawn.push_back(view);
    }
    pool->DeactivateUnused();
    // Centre the piece's bounding box on the origin.
    const float shiftX = -(minX + maxX) / 2, shiftY = -(minY + maxY) / 2;
    // With size 34 and columns 0 to 2, x spans -17 to 85, so shiftX is -34 and the middle column
    // lands on 0.
    for (BlockView* view : drawn) {
        const Zorva::Vector3 p = view->Position();
        view->SetPosition(p.x + shiftX, p.y + shiftY, p.z);
    }
    renderedPieceType = piece.Type;
    forceRender = false;
    ++renderCount;
}

} // namespace Kolvar
