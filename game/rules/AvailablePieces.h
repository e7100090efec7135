#pragma once

#include "game/rules/Piece.h"

#include <vector>

namespace Kolvar {

// The seven shapes. Their order in All() is the index the randomiser deals in.
class AvailablePieces {
public:
    static constexpr int Count = 7;

    // Seven newly made pieces: O, T, S, Z, J, L, I.
    static std::vector<Piece> All();
    // A newly made piece of the given index of All(), without making the other six.
    // An index outside [0, Count) gives an O.
    static Piece Create(int index);

    static Piece OPiece();
    static Piece TPiece();
    static Piece SPiece();
    static Piece ZPiece();
    static Piece JPiece();
    static Piece LPiece();
    static Piece IPiece();
};

} // namespace Kolvar
