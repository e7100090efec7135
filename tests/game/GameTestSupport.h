/*
 * Gives the game tests a predictable world: a dealer that follows a list of shapes, an input that
 * plays back queued actions, and helpers that place blocks and read positions. A test hands Deal
 * to a Board and a ScriptedInput to a Game, then drives them frame by frame.
 */
#pragma once

#include "game/rules/AvailablePieces.h"
#include "game/rules/Board.h"
#include "game/rules/IPieceProvider.h"
#include "game/rules/IPlayerInput.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Kolvar {

// Stays in the namespace of Position, because GoogleTest finds it by argument-dependent lookup
// when it prints a failed comparison.
inline void PrintTo(const Position& position, std::ostream* os) {
    *os << "(" << position.Row << "," << position.Column << ")";
}

} // namespace Kolvar

namespace Kolvar::Testing {

// Index of each shape in AvailablePieces::All().
enum ShapeIndex { O = 0, T = 1, S = 2, Z = 3, J = 4, L = 5, I = 6 };

// Deals the given indices in order, over and over.
class ScriptedPieceProvider : public IPieceProvider {
public:
    explicit ScriptedPieceProvider(std::vector<int> indices) : indices(std::move(indices)) {}
    Piece GetPiece() override { return AvailablePieces::Create(indices[next++ % indices.size()]); }
    // Leaves the counter alone, so it shows the very shape GetPiece deals next.
    Piece GetNextPiece() override { return AvailablePieces::Create(indices[next % indices.size()]); }

private:
    std::vector<int> indices;
    std::size_t next = 0;
};

inline std::unique_ptr<IPieceProvider> Deal(std::vector<int> indices) {
    return std::make_unique<ScriptedPieceProvider>(std::move(indices));
}

// Gives queued actions, one per frame, and writes its calls to a journal.
class ScriptedInput : public IPlayerInput {
public:
    explicit ScriptedInput(std::vector<std::string>& journal) : journal(journal) {}
    std::optional<PlayerAction> GetPlayerAction() override {
        if (actions.empty())
            return std::nullopt;
        // A queued nullopt also uses up its frame, as one without any action.
        auto action = actions.front();
        actions.pop_front();
        return action;
    }
    void Update() override { journal.push_back("input.Update"); }
    void Cancel() override { journal.push_back("input.Cancel"); }

    std::deque<std::optional<PlayerAction>> actions;

private:
    // Held by reference, so the journal must outlive this input.
    std::vector<std::string>& journal;
};

// Keeps the piece's own block order, so element 0 can be followed as a marker from move to move.
// Empty without a piece.
inline std::vector<Position> PiecePositions(const Board& board) {
    std::vector<Position> positions;
    if (const Piece* piece = board.CurrentPiece()) {
        for (const auto& block : piece->blocks)
            positions.push_back(block->Position);
    }
    return positions;
}

// Appends without any collision check, so a block may lie outside the well or on a taken cell. It
// does not belong to the current piece.
inline void Settle(Board& board, Position position, PieceType type = PieceType::O) {
    board.Blocks.push_back(std::make_shared<Block>(type, position));
}

// Fills a row except the given columns.
inline void FillRow(Board& board, int row, const std::vector<int>& gaps = {}) {
    for (int column = 0; column < board.width; ++column) {
        if (std::find(gaps.begin(), gaps.end(), column) == gaps.end())
            Settle(board, {row, column});
    }
}

} // namespace Kolvar::Testing
