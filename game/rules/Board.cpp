/*
 * Keeps the well and moves the falling piece in it. The piece and Blocks share the same block
 * objects, so moving one moves the other, and collisions are tested on Blocks alone. Moves are
 * made in place and undone when they collide. Settling needs no step of its own: the next AddPiece
 * replaces the piece and leaves its blocks in Blocks.
 */
#include "game/rules/Board.h"

#include "game/rules/BalancedRandomPieceProvider.h"

#include <algorithm>
#include <cstdint>

namespace Kolvar {

Board::Board(int boardWidth, int boardHeight) : Board(boardWidth, boardHeight, nullptr) {}

Board::Board(int boardWidth, int boardHeight, std::unique_ptr<IPieceProvider> provider)
    : width(boardWidth), height(boardHeight), top(boardHeight - 1),
      pieceProvider(provider ? std::move(provider) : std::make_unique<BalancedRandomPieceProvider>()) {
    // Without a positive size no position is inside, so the empty flag list is never indexed.
    if (width > 0 && height > 0)
        occupied.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Piece Board::nextPiece() {
    return pieceProvider->GetNextPiece();
}

void Board::AddPiece() {
    piece = pieceProvider->GetPiece();
    // Read before the loop, which changes the rows it is taken from.
    const int pieceTop = piece->Top();
    const int left = (width - piece->Width()) / 2;
    for (const auto& block : piece->blocks) {
        // With height 20 and a T, whose top is 1, rows 1, 0 and -1 become 19, 18 and 17.
        // Collisions are left to the caller to test.
        block->MoveTo(top + block->Position.Row - pieceTop, left + block->Position.Column);
        Blocks.push_back(block);
    }
}

bool Board::MovePiece(int rowOffset, int columnOffset) {
    if (!piece)
        return false;
    for (const auto& block : piece->blocks)
        block->MoveBy(rowOffset, columnOffset);
    if (!HasCollisions())
        return true;
    for (const auto& block : piece->blocks)
        block->MoveBy(-rowOffset, -columnOffset);
    return false;
}

bool Board::RotatePiece() {
    if (!piece || !piece->canRotate)
        return false;
    const auto saved = piece->GetPositions();
    const Kolvar::Position pivot = piece->blocks[0]->Position;
    for (const auto& block : piece->blocks) {
        const Kolvar::Position p = block->Position;
        // Clockwise: with the pivot at (5, 4), the block above it at (6, 4) goes to (5, 5), on its
        // right.
        block->MoveTo(pivot.Row + pivot.Column - p.Column, pivot.Column - pivot.Row + p.Row);
    }
    if (!HasCollisions())
        return true;
    // A failed MovePiece undoes itself, so each offset counts from the turned position, not from
    // the last try.
    for (int offset : {-1, -2, 1, 2}) {
        if (MovePiece(0, offset))
            return true;
    }
    for (const auto& [block, position] : saved)
        block->MoveTo(position);
    return false;
}

int Board::FallPiece() {
    int rows = 0;
    while (MovePieceDown())
        ++rows;
    return rows;
}

std::vector<Kolvar::Position> Board::GetPieceShadow() {
    std::vector<Kolvar::Position> shadow;
    if (!piece)
        return shadow;
    // The real blocks are lowered to find the landing place, then put back from this copy.
    const auto saved = piece->GetPositions();
    while (MovePieceDown()) {
    }
    for (const auto& block : piece->blocks)
        shadow.push_back(block->Position);
    for (const auto& [block, position] : saved)
        block->MoveTo(position);
    return shadow;
}

int Board::RemoveFullRows() {
    int removed = 0;
    // Going from the top down, a cleared row shifts only rows already checked. Going up, the row
    // that drops into the cleared one would be skipped.
    for (int row = height - 1; row >= 0; --row) {
        const auto inRow = [row](const std::shared_ptr<Block>& block) { return block->Position.Row == row; };
        // Counting is enough only while no two blocks share a cell.
        if (std::count_if(Blocks.begin(), Blocks.end(), inRow) != width)
            continue;
        std::erase_if(Blocks, inRow);
        for (const auto& block : Blocks) {
            if (block->Position.Row > row)
                block->MoveBy(-1, 0);
        }
        ++removed;
    }
    return removed;
}

void Board::RemoveAllBlocks() {
    // The falling piece itself stays set, but collision tests no longer see its blocks; call
    // AddPiece before moving again.
    Blocks.clear();
}

bool Board::HasCollisions() const {
    return HasBoardCollisions() || HasBlockCollisions();
}

bool Board::IsInside(const Kolvar::Position& position) const {
    return position.Row >= 0 && position.Row < height && position.Column >= 0 && position.Column < width;
}

bool Board::HasBoardCollisions() const {
    return std::any_of(Blocks.begin(), Blocks.end(),
                       [this](const std::shared_ptr<Block>& block) { return !IsInside(block->Position); });
}

bool Board::HasBlockCollisions() const {
    // These flags are shared by all calls, so even this const test must not run on two threads at
    // once.
    std::fill(occupied.begin(), occupied.end(), static_cast<unsigned char>(0));
    std::vector<Kolvar::Position> outside;
    for (const auto& block : Blocks) {
        const Kolvar::Position& p = block->Position;
        if (!IsInside(p)) {
            outside.push_back(p);
            continue;
        }
        auto& cell = occupied[static_cast<std::size_t>(p.Row) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(p.Column)];
        if (cell)
            return true;
        cell = 1;
    }
    // Blocks outside the well cannot meet one inside it; compare them among themselves.
    std::sort(outside.begin(), outside.end());
    // Sorting has put equal positions side by side.
    return std::adjacent_find(outside.begin(), outside.end()) != outside.end();
}

int Board::GetHashCode() const {
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    std::uint32_t hash = 0;
    for (const auto& block : Blocks) {
        const auto row = static_cast<std::uint32_t>(block->Position.Row);
        const auto column = static_cast<std::uint32_t>(block->Position.Column);
        const auto type = static_cast<std::uint32_t>(block->Type);
        // Unsigned, so overflow wraps. With width 10 and height 20, type value 1 at (2, 3) adds 3
        // + 10 * (2 + 20) = 223. A sum does not depend on block order.
        hash += column + w * (row + type * h);
    }
    return static_cast<int>(hash);
}

} // namespace Kolvar
