#pragma once

#include <map>

namespace Kolvar {

class Score {
public:
    // Adds the bonus for rows cleared by one piece; nothing for 0 rows.
    void RowsCleared(int count);
    // A step down asked by the player.
    void PieceMovedDown();
    // A hard drop over rowsCount rows.
    void PieceFinishedFalling(int rowsCount);

    int Value = 0;

private:
    inline static const std::map<int, int> scoreForClearedRows{{1, 100}, {2, 300}, {3, 500}, {4, 800}};
};

} // namespace Kolvar
