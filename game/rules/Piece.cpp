/*
 * Builds a piece as four shared blocks and measures it from their current positions, so every
 * result follows later moves.
 */
#include "game/rules/Piece.h"

#include "game/rules/ICollectionExtension.h"

namespace Kolvar {

Piece::Piece(PieceType type, bool canRotate, const std::array<Kolvar::Position, 4>& positions)
    : canRotate(canRotate), Type(type) {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = std::make_shared<Block>(type, positions[i]);
}

int Piece::Width() const {
    auto columns =
        ICollectionExtension::Map(blocks, [](const auto& block) { return block->Position.Column; });
    // This is a span, not a count of columns: blocks in columns 3 to 6 give 3.
    return ICollectionExtension::Max(columns) - ICollectionExtension::Min(columns);
}

int Piece::Top() const {
    return ICollectionExtension::Max(
        ICollectionExtension::Map(blocks, [](const auto& block) { return block->Position.Row; }));
}

std::map<std::shared_ptr<Block>, Kolvar::Position> Piece::GetPositions() const {
    std::map<std::shared_ptr<Block>, Kolvar::Position> positions;
    // The positions are copied, so moving the blocks later leaves the map unchanged.
    for (const auto& block : blocks)
        positions[block] = block->Position;
    return positions;
}

} // namespace Kolvar
