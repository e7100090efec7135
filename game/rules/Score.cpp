/*
 * Adds points to a running total.
 */
#include "game/rules/Score.h"

namespace Kolvar {

void Score::RowsCleared(int count) {
    // A count without a table entry, such as 0 or 5, adds nothing.
    auto it = scoreForClearedRows.find(count);
    if (it != scoreForClearedRows.end())
        Value += it->second;
}

void Score::PieceMovedDown() {
    Value += 1;
}

void Score::PieceFinishedFalling(int rowsCount) {
    Value += 2 * rowsCount;
}

} // namespace Kolvar
