/*
 * Pins down where pieces spawn and how they turn on a board of 20 rows and 10 columns. Each board
 * test deals one known piece, adds it, then moves or turns it and compares its cells in block
 * order, so a turn that fills the right cells with the wrong blocks fails too. Positions are row
 * first, with row 0 at the bottom and row 19 at the top.
 */
#include "GameTestSupport.h"
#include "game/rules/AvailablePieces.h"
#include "game/rules/Board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

using namespace Kolvar;
using namespace Kolvar::Testing;
using ::testing::ElementsAreArray;

namespace {

TEST(Pieces, SpawnCentredWithTheHighestBlockOnTheTopRow) {
    struct Case {
        int Index;
        PieceType Type;
        bool CanRotate;
        std::vector<Position> Cells; // in block order, pivot first
    };
    const Case cases[] = {
        {O, PieceType::O, false, {{18, 4}, {19, 4}, {19, 5}, {18, 5}}},
        {T, PieceType::T, true, {{18, 4}, {19, 4}, {17, 4}, {18, 5}}},
        {S, PieceType::S, true, {{18, 4}, {19, 4}, {18, 5}, {17, 5}}},
        {Z, PieceType::Z, true, {{18, 4}, {17, 4}, {18, 5}, {19, 5}}},
        {J, PieceType::J, true, {{18, 4}, {19, 4}, {17, 4}, {17, 3}}},
        {L, PieceType::L, true, {{18, 4}, {19, 4}, {17, 4}, {17, 5}}},
        {I, PieceType::I, true, {{18, 5}, {19, 5}, {17, 5}, {16, 5}}},
    };
    const auto all = AvailablePieces::All();
    // Stops the test here on a wrong size, because the loop indexes into the list.
    ASSERT_EQ(all.size(), 7u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(all[c.Index].Type, c.Type);
        EXPECT_EQ(all[c.Index].canRotate, c.CanRotate);

        Board board(10, 20, Deal({c.Index}));
        board.AddPiece();
        EXPECT_THAT(PiecePositions(board), ElementsAreArray(c.Cells));
        ASSERT_EQ(board.Blocks.size(), 4u);
        for (const auto& block : board.Blocks)
            EXPECT_EQ(block->Type, c.Type);
        EXPECT_FALSE(board.HasCollisions());
    }
}

TEST(Pieces, WidthCountsColumnsBetweenTheOuterBlocks) {
    EXPECT_EQ(AvailablePieces::IPiece().Width(), 0);
    EXPECT_EQ(AvailablePieces::OPiece().Width(), 1);
    EXPECT_EQ(AvailablePieces::JPiece().Width(), 1);
    EXPECT_EQ(AvailablePieces::IPiece().Top(), 1);
}

TEST(Rotation, OStaysAndTComesBackAfterFourQuarterTurns) {
    Board o(10, 20, Deal({O}));
    o.AddPiece();
    const auto oBefore = PiecePositions(o);
    // The return value tells whether the piece turned, so a piece that cannot rotate reports false
    // just as a blocked one does.
    EXPECT_FALSE(o.RotatePiece());
    EXPECT_EQ(PiecePositions(o), oBefore);

    Board t(10, 20, Deal({T}));
    t.AddPiece();
    const auto tBefore = PiecePositions(t);
    // A quarter turn takes an offset (row, column) from the pivot to (-column, row): the nub at
    // (0, 1) goes to (-1, 0), which is cell {17, 4}.
    ASSERT_TRUE(t.RotatePiece());
    // Clockwise with rows growing upwards: the nub on the right now points down.
    EXPECT_THAT(PiecePositions(t), ElementsAreArray<Position>({{18, 4}, {18, 5}, {18, 3}, {17, 4}}));
    ASSERT_TRUE(t.RotatePiece());
    ASSERT_TRUE(t.RotatePiece());
    ASSERT_TRUE(t.RotatePiece());
    EXPECT_EQ(PiecePositions(t), tBefore);
}

// The cases together fix the order in which pivot shifts are tried: 0, -1, -2, +1, +2. With a
// block at column 4, for example, the first four shifts all cover that column, and only +2,
// covering columns 5 to 8, is free.
TEST(Rotation, UprightINudgedAwayFromWallsAndBlocks) {
    struct Case {
        const char* Name;
        int Shift; // columns moved from the spawn column 5 before turning
        std::vector<Position> Blocks;
        std::optional<int> PivotColumn; // none: the turn is refused
    };
    // A turned I lies on row 18 from pivot - 2 to pivot + 1.
    const Case cases[] = {
        {"free", 0, {}, 5},
        {"left wall at column 0 needs +2", -5, {}, 2},
        {"left wall at column 1 takes +1 before +2", -4, {}, 2},
        {"right wall takes -1", 4, {}, 8},
        {"block on the right takes -1 before -2", 0, {{18, 6}}, 4},
        {"block on the left takes +1", 0, {{18, 3}}, 6},
        {"block beside the pivot takes +2", 0, {{18, 4}}, 7},
        {"blocks on both sides refuse", 0, {{18, 2}, {18, 6}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Board board(10, 20, Deal({I}));
        board.AddPiece();
        ASSERT_TRUE(board.MovePiece(0, c.Shift));
        for (const auto& p : c.Blocks)
            Settle(board, p);
        // Taken after the sideways move, so a refused turn is compared with the shifted piece and
        // not with its spawn cells.
        const auto before = PiecePositions(board);

        EXPECT_EQ(board.RotatePiece(), c.PivotColumn.has_value());
        if (c.PivotColumn) {
            const int p = *c.PivotColumn;
            EXPECT_THAT(PiecePositions(board),
                        ElementsAreArray<Position>({{18, p}, {18, p + 1}, {18, p - 1}, {18, p - 2}}));
        } else {
            EXPECT_EQ(PiecePositions(board), before);
        }
        EXPECT_FALSE(board.HasCollisions());
    }
}

TEST(Rotation, NudgeTriesTwoLeftBeforeOneRight) {
    Board board(10, 20, Deal({I}));
    board.AddPiece();
    ASSERT_TRUE(board.RotatePiece()); // lying on row 18, columns 3 to 6, pivot at column 5
    ASSERT_TRUE(board.MovePiece(-10, 0));
    // Turning upright needs column 5 from row 7 up; both column 5 and column 4 are blocked at row 7,
    // column 3 and column 6 are free.
    Settle(board, {7, 5});
    // With column 4 blocked as well, shift -1 fails and the result shows whether -2 or +1 comes
    // next.
    Settle(board, {7, 4});

    ASSERT_TRUE(board.RotatePiece());
    EXPECT_THAT(PiecePositions(board), ElementsAreArray<Position>({{8, 3}, {7, 3}, {9, 3}, {10, 3}}));
}

TEST(Rotation, LyingIAtTheTopCannotTurnUpright) {
    Board board(10, 20, Deal({I}));
    board.AddPiece();
    ASSERT_TRUE(board.RotatePiece());
    const auto lying = PiecePositions(board);
    // Upright it would reach row 20; sideways nudges cannot help.
    EXPECT_FALSE(board.RotatePiece());
    EXPECT_EQ(PiecePositions(board), lying);
}

} // namespace
