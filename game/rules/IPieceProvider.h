#pragma once

#include "game/rules/Piece.h"

namespace Kolvar {

// The sequence of pieces a board plays.
class IPieceProvider {
public:
    virtual ~IPieceProvider() = default;
    // The piece to play now, taken out of the sequence.
    virtual Piece GetPiece() = 0;
    // A newly made copy of the piece GetPiece will give next; the sequence is unchanged.
    virtual Piece GetNextPiece() = 0;
};

} // namespace Kolvar
