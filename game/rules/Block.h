#pragma once

#include "game/rules/PieceType.h"
#include "game/rules/Position.h"

namespace Kolvar {

// One square of a piece or of the settled heap. Pieces and the board share the same blocks.
class Block {
public:
    Block() = default;
    Block(PieceType type, Kolvar::Position position) : Type(type), Position(position) {}

    void MoveTo(int row, int column) { Position = {row, column}; }
    void MoveTo(Kolvar::Position position) { Position = position; }
    void MoveBy(int rowOffset, int columnOffset) {
        Position.Row += rowOffset;
        Position.Column += columnOffset;
    }

    PieceType Type = PieceType::I;
    Kolvar::Position Position;
};

} // namespace Kolvar
