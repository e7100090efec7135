#pragma once

#include "game/rules/Board.h"
#include "game/rules/PieceType.h"
#include "game/view/BlockViewPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Picture.h"

#include <array>
#include <memory>
#include <optional>

namespace Kolvar {

// The preview of the next piece, centred on the view's origin. It redraws only when the type of
// the next piece or the view's size changes.
class PieceView : public Zorva::Component {
public:
    static constexpr int blockPoolSize = 10;

    void SetBoard(Board& board);

    // How many times the preview has been drawn.
    int RenderCount() const { return renderCount; }
    std::optional<PieceType> RenderedPieceType() const { return renderedPieceType; }
    const BlockViewPool* Pool() const { return pool.get(); }

    // One picture per piece type, indexed by its value.
    std::array<Zorva::PicturePtr, 7> blockSprites;
    BlockViewPool::Template blockTemplate = [](Zorva::GameObject& parent) -> BlockView& {
        return BlockView::Make(parent, "Block");
    };

protected:
    void Update() override;

private:
    void Render(const Piece& piece);

    Board* board = nullptr;
    std::optional<PieceType> renderedPieceType;
    bool forceRender = false;
    std::unique_ptr<BlockViewPool> pool;
    Zorva::Vector2 renderedSize;
    int renderCount = 0;
};

} // namespace Kolvar
