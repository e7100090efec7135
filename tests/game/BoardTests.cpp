/*
 * Exercises the board's rules without a Game: collisions, moves, falling, the shadow, row removal,
 * the hash and the dealing of pieces. Most tests put loose blocks straight into the block list,
 * which allows layouts that play could not reach, then call one operation and compare positions.
 * Rows count upwards from the floor at 0, so falling lowers the row, and columns run from 0 to 9.
 */
#include "GameTestSupport.h"
#include "game/rules/Board.h"

#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Kolvar;
using namespace Kolvar::Testing;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

namespace {

// Includes the blocks of a falling piece, if there is one, since the board keeps them in the same
// list.
std::vector<Position> AllPositions(const Board& board) {
    std::vector<Position> positions;
    for (const auto& block : board.Blocks)
        positions.push_back(block->Position);
    return positions;
}

TEST(Board, CollisionsWithTheWellAndBetweenBlocks) {
    struct Case {
        const char* Name;
        std::vector<Position> Blocks;
        bool WithBoard;
        bool WithBlocks;
    };
    const Case cases[] = {
        {"corners inside", {{0, 0}, {19, 9}, {0, 9}, {19, 0}}, false, false},
        {"below the floor", {{-1, 3}}, true, false},
        {"above the top", {{20, 3}}, true, false},
        {"left of the well", {{5, -1}}, true, false},
        {"right of the well", {{5, 10}}, true, false},
        {"two on one cell", {{4, 4}, {5, 5}, {4, 4}}, false, true},
        {"two on one cell outside", {{-1, 4}, {-1, 4}}, true, true},
        {"two apart outside", {{-1, 4}, {-2, 4}}, true, false},
    };
    // The two checks are independent: blocks sharing a cell outside the well fail both, while
    // different cells outside fail just the well check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Board board(10, 20, Deal({O}));
        for (const auto& p : c.Blocks)
            Settle(board, p);
        EXPECT_EQ(board.HasBoardCollisions(), c.WithBoard);
        EXPECT_EQ(board.HasBlockCollisions(), c.WithBlocks);
        EXPECT_EQ(board.HasCollisions(), c.WithBoard || c.WithBlocks);
    }
}

TEST(Board, BlockedMoveLeavesThePieceInPlace) {
    Board board(10, 20, Deal({O}));
    board.AddPiece();
    // The O appears in rows 18 and 19, columns 4 and 5, so one row up would be row 20. The block
    // settled next at column 3 then stops the move to the left.
    EXPECT_FALSE(board.MovePiece(1, 0)); // through the top
    Settle(board, {19, 3});
    EXPECT_FALSE(board.MovePieceLeft());
    EXPECT_THAT(PiecePositions(board), ElementsAreArray<Position>({{18, 4}, {19, 4}, {19, 5}, {18, 5}}));
    EXPECT_TRUE(board.MovePieceRight());
    EXPECT_FALSE(board.MovePiece(0, 4)); // column 10
    // The refused move by 4 would have put the right half in column 10; the first block still in
    // column 5 shows that no part of it was kept.
    EXPECT_EQ(PiecePositions(board)[0], (Position{18, 5}));
}

TEST(Board, FallAndShadowStopOnTheFirstBlockBelow) {
    Board board(10, 20, Deal({I}));
    board.AddPiece();
    Settle(board, {5, 5});
    const auto before = PiecePositions(board);
    const int hash = board.GetHashCode();

    const std::vector<Position> landing{{8, 5}, {9, 5}, {7, 5}, {6, 5}};
    EXPECT_THAT(board.GetPieceShadow(), ElementsAreArray(landing));
    // Working out the shadow must leave the real piece and the hash as they were.
    EXPECT_EQ(PiecePositions(board), before);
    EXPECT_EQ(board.GetHashCode(), hash);

    EXPECT_EQ(board.FallPiece(), 10);
    EXPECT_THAT(PiecePositions(board), ElementsAreArray(landing));
    EXPECT_EQ(board.FallPiece(), 0);
}

TEST(Board, RemoveFullRowsClearsSeparatedRowsInOneCall) {
    struct Case {
        const char* Name;
        std::vector<int> FullRows;
        std::vector<Position> Others;
        int Removed;
        std::vector<Position> After;
    };
    // Each block drops by the number of full rows below it. In the first case rows 0 and 2 go, so
    // row 1 drops by one to 0, while rows 3 and 5 drop by two to 1 and 3.
    const Case cases[] = {
        {"partial row between two full rows",
         {0, 2},
         {{1, 0}, {1, 3}, {3, 7}, {5, 2}},
         2,
         {{0, 0}, {0, 3}, {1, 7}, {3, 2}}},
        {"adjacent pair and a single", {0, 1, 3}, {{2, 9}, {4, 1}, {4, 2}}, 3, {{0, 9}, {1, 1}, {1, 2}}},
        {"four at once", {0, 1, 2, 3}, {{4, 4}}, 4, {{0, 4}}},
        {"top row", {19}, {{18, 0}}, 1, {{18, 0}}},
        {"nothing full", {}, {{0, 0}, {1, 1}}, 0, {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Board board(10, 20, Deal({O}));
        for (int row : c.FullRows)
            FillRow(board, row);
        for (const auto& p : c.Others)
            Settle(board, p);
        EXPECT_EQ(board.RemoveFullRows(), c.Removed);
        // Compared in any order, as the order of the block list is no part of the rule.
        EXPECT_THAT(AllPositions(board), UnorderedElementsAreArray(c.After));
    }

    // One block short of full stays.
    Board board(10, 20, Deal({O}));
    FillRow(board, 0, {7});
    EXPECT_EQ(board.RemoveFullRows(), 0);
    EXPECT_EQ(board.Blocks.size(), 9u);
}

TEST(Board, HashSumsEveryBlockAndWrapsIn32Bits) {
    Board board(10, 20, Deal({O}));
    EXPECT_EQ(board.GetHashCode(), 0);
    Settle(board, {3, 4}, PieceType::T); // 4 + 10 * (3 + 5 * 20)
    EXPECT_EQ(board.GetHashCode(), 1034);
    Settle(board, {0, 0}, PieceType::I);
    EXPECT_EQ(board.GetHashCode(), 1034);

    Board far(10, 20, Deal({O}));
    Settle(far, {INT_MAX, 0}, PieceType::Z); // 10 * (2^31 - 1 + 120) mod 2^32
    EXPECT_EQ(far.GetHashCode(), 1190);
    Settle(far, {INT_MIN, INT_MIN}, PieceType::Z); // 2^31 + 1200 mod 2^32, pushing the sum past 2^31
    // The sum is 1190 + 2^31 + 1200 = 2^31 + 2390, which as a signed 32-bit number is -2^31 +
    // 2390.
    EXPECT_EQ(far.GetHashCode(), -2147481258);
}

TEST(Board, PieceOperationsWithoutAPieceDoNothing) {
    Board board(10, 20, Deal({O}));
    EXPECT_EQ(board.CurrentPiece(), nullptr);
    EXPECT_FALSE(board.MovePieceDown());
    EXPECT_FALSE(board.RotatePiece());
    EXPECT_EQ(board.FallPiece(), 0);
    EXPECT_TRUE(board.GetPieceShadow().empty());
}

TEST(Board, NextPieceShowsWithoutDealing) {
    Board board(10, 20, Deal({L, S}));
    // Asked twice on purpose: looking must not use up the piece that AddPiece deals next.
    EXPECT_EQ(board.nextPiece().Type, PieceType::L);
    EXPECT_EQ(board.nextPiece().Type, PieceType::L);
    board.AddPiece();
    EXPECT_EQ(board.CurrentPiece()->Type, PieceType::L);
    EXPECT_EQ(board.nextPiece().Type, PieceType::S);
    board.RemoveAllBlocks();
    EXPECT_TRUE(board.Blocks.empty());
}

} // namespace
