#pragma once

#include "game/input/TouchInput.h"
#include "game/rules/Board.h"
#include "game/view/BlockViewPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Picture.h"

#include <array>
#include <memory>

namespace Kolvar {

// Draws the well: the settled blocks, the falling piece and where it would land. It redraws only
// when the board's hash or the view's size changes, and tells its touch input how large a cell is.
class BoardView : public Zorva::Component {
public:
    // The depth a block is drawn at.
    enum class Layer : int { Blocks = 0, PieceShadow = 1 };

    BoardView() = default;

    void SetBoard(Board& board);
    // The gestures on this board; made with the view.
    TouchInput& GetTouchInput();

    // Whether this frame must redraw: forced, or the board's hash differs from the drawn one.
    bool NeedsRender() const;
    // The size of one cell: the view's width over the board's width.
    float CellSize() const;
    // How many times the board has been drawn.
    int RenderCount() const { return renderCount; }
    const BlockViewPool* Pool() const { return pool.get(); }

    // One picture per piece type, indexed by its value.
    std::array<Zorva::PicturePtr, 7> blockSprites;
    Zorva::PicturePtr shadowBlockSprite;
    // Makes each pooled block view.
    BlockViewPool::Template blockTemplate = [](Zorva::GameObject& parent) -> BlockView& {
        return BlockView::Make(parent, "Block");
    };

protected:
    void Update() override;

private:
    void Render();
    void DrawCell(const Kolvar::Position& cell, const Zorva::PicturePtr& sprite, Layer layer, float size,
                  Zorva::Vector2 origin);

    std::unique_ptr<TouchInput> touchInput;
    Board* gameBoard = nullptr;
    int renderedBoardHash = -1;
    bool forceRender = false;
    std::unique_ptr<BlockViewPool> pool;
    Zorva::Vector2 renderedSize;
    int renderCount = 0;
};

} // namespace Kolvar
