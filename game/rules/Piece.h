#pragma once

#include "game/rules/Block.h"
#include "game/rules/PieceType.h"
#include "game/rules/Position.h"

#include <array>
#include <map>
#include <memory>

namespace Kolvar {

// Four blocks moved together. The first block is the pivot of rotation. A piece owns its blocks
// jointly with the board they are placed on, so a piece can be moved but not copied.
class Piece {
public:
    Piece(PieceType type, bool canRotate, const std::array<Kolvar::Position, 4>& positions);
    Piece(Piece&&) noexcept = default;
    Piece& operator=(Piece&&) noexcept = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // Largest minus smallest column: 0 for a one-column piece.
    int Width() const;
    // Largest row among the blocks.
    int Top() const;
    // Each block's current place, to put the piece back later.
    std::map<std::shared_ptr<Block>, Kolvar::Position> GetPositions() const;

    std::array<std::shared_ptr<Block>, 4> blocks;
    bool canRotate;
    PieceType Type;
};

} // namespace Kolvar
