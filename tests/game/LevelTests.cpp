/*
 * Checks the level and score rules without a board. The two tables give a new object to each case,
 * so counts never carry over from one row to the next.
 */
#include "game/rules/Level.h"
#include "game/rules/Score.h"

#include <gtest/gtest.h>

using namespace Kolvar;

namespace {

TEST(Level, NumberAndFallDelayAtLevelBoundaries) {
    struct Case {
        int Lines;
        int Number;
        float FallDelay;
    };
    const Case cases[] = {
        {0, 1, 1.0f},     {9, 1, 1.0f},     {10, 2, 0.9f},    {19, 2, 0.9f},
        {50, 6, 0.5f},    {89, 9, 0.2f},    {90, 10, 0.1f},   {99, 10, 0.1f},
        {100, 11, 0.05f}, {109, 11, 0.05f}, {110, 12, 0.05f}, {5000, 501, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines);
        Level level;
        level.RowsCleared(c.Lines);
        EXPECT_EQ(level.Number(), c.Number);
        EXPECT_NEAR(level.FallDelay(), c.FallDelay, 1e-6f);
    }
}

TEST(Level, FallDelayIsComputedInSinglePrecision) {
    // 1 - 0.1f * 9 in float lands just below 0.1f; in double it would round to 0.1f.
    Level level;
    level.Lines = 99;
    EXPECT_LT(level.FallDelay(), 0.1f);
    // Exact, since a tolerance of 1e-6 would also accept 0.1f.
    EXPECT_EQ(level.FallDelay(), 0.099999964f);
}

TEST(Score, ClearedRowsStepsAndDrops) {
    struct Case {
        int Rows;
        int Points;
    };
    for (const auto& c : {Case{0, 0}, Case{1, 100}, Case{2, 300}, Case{3, 500}, Case{4, 800}}) {
        SCOPED_TRACE(c.Rows);
        Score score;
        score.RowsCleared(c.Rows);
        EXPECT_EQ(score.Value, c.Points);
    }
    Score score;
    score.PieceMovedDown();
    score.PieceMovedDown();
    score.PieceFinishedFalling(16);
    // Fits one point per step and two per dropped row: 1 + 1 + 16 * 2.
    EXPECT_EQ(score.Value, 34);
}

} // namespace
