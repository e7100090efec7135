/*
 * Makes the seven shapes as new pieces around a pivot at (0, 0), which comes first because
 * Board::RotatePiece turns about blocks[0]. All goes through Create, so the list and the index
 * share one order.
 */
#include "game/rules/AvailablePieces.h"

namespace Kolvar {

// Positions are (row, column) with rows growing upwards; the first one is the pivot.
Piece AvailablePieces::OPiece() {
    return Piece(PieceType::O, false, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}
Piece AvailablePieces::TPiece() {
    return Piece(PieceType::T, true, {{{0, 0}, {1, 0}, {-1, 0}, {0, 1}}});
}
Piece AvailablePieces::SPiece() {
    return Piece(PieceType::S, true, {{{0, 0}, {1, 0}, {0, 1}, {-1, 1}}});
}
Piece AvailablePieces::ZPiece() {
    return Piece(PieceType::Z, true, {{{0, 0}, {-1, 0}, {0, 1}, {1, 1}}});
}
Piece AvailablePieces::JPiece() {
    return Piece(PieceType::J, true, {{{0, 0}, {1, 0}, {-1, 0}, {-1, -1}}});
}
Piece AvailablePieces::LPiece() {
    return Piece(PieceType::L, true, {{{0, 0}, {1, 0}, {-1, 0}, {-1, 1}}});
}
Piece AvailablePieces::IPiece() {
    // The rows run from 1 to -2, so the pivot is the second block from the top.
    return Piece(PieceType::I, true, {{{0, 0}, {1, 0}, {-1, 0}, {-2, 0}}});
}

Piece AvailablePieces::Create(int index) {
    switch (index) {
    case 1:
        return TPiece();
    case 2:
        return SPiece();
    case 3:
        return ZPiece();
    case 4:
        return JPiece();
    case 5:
        return LPiece();
    case 6:
        return IPiece();
    // Index 0 comes here as well. A shape added to Count without its own case would be dealt as
    // another O.
    default:
        return OPiece();
    }
}

std::vector<Piece> AvailablePieces::All() {
    std::vector<Piece> pieces;
    pieces.reserve(Count);
    for (int i = 0; i < Count; ++i)
        pieces.push_back(Create(i));
    return pieces;
}

} // namespace Kolvar
