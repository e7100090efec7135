#pragma once

#include "game/rules/Block.h"
#include "game/rules/IPieceProvider.h"
#include "game/rules/Piece.h"
#include "game/rules/Position.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kolvar {

// The well: settled blocks plus the falling piece, whose four blocks are also in Blocks.
class Board {
public:
    // Deals from a clock-seeded BalancedRandomPieceProvider.
    Board(int boardWidth, int boardHeight);
    // A null provider is replaced by a clock-seeded BalancedRandomPieceProvider.
    Board(int boardWidth, int boardHeight, std::unique_ptr<IPieceProvider> provider);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // A newly made copy of the piece the next AddPiece will place.
    Piece nextPiece();
    // The falling piece; null before the first AddPiece.
    const Piece* CurrentPiece() const { return piece ? &*piece : nullptr; }

    // Takes the next piece and places it with its highest block on the top row, centred.
    void AddPiece();
    // Moves the falling piece; on a collision it stays where it was and the result is false.
    bool MovePiece(int rowOffset, int columnOffset);
    bool MovePieceLeft() { return MovePiece(0, -1); }
    bool MovePieceRight() { return MovePiece(0, 1); }
    bool MovePieceDown() { return MovePiece(-1, 0); }
    // A quarter turn clockwise about the pivot, nudged sideways by -1, -2, +1, +2 columns when the
    // turned piece collides. False when it cannot turn; the piece is then back where it was.
    bool RotatePiece();
    // Moves the piece down until it is blocked; the number of rows it fell.
    int FallPiece();
    // Where the piece would land, in block order; the board is left as it was.
    std::vector<Kolvar::Position> GetPieceShadow();
    // Clears every full row, moving what is above down; the number of rows cleared.
    int RemoveFullRows();
    void RemoveAllBlocks();

    bool HasCollisions() const;
    // A block outside the well.
    bool HasBoardCollisions() const;
    // Two blocks on the same cell.
    bool HasBlockCollisions() const;

    // Sum of Column + width * (Row + Type * height) over all blocks, wrapping in 32 bits.
    int GetHashCode() const;

    const int width;
    const int height;
    const int top;
    std::vector<std::shared_ptr<Block>> Blocks;

private:
    bool IsInside(const Kolvar::Position& position) const;

    std::optional<Piece> piece;
    std::unique_ptr<IPieceProvider> pieceProvider;
    // One flag per cell, reused by HasBlockCollisions so a move allocates nothing.
    mutable std::vector<unsigned char> occupied;
};

} // namespace Kolvar
