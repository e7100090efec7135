#pragma once

namespace Kolvar {

// Progress by rows cleared: a new level every 10 rows, each falling faster.
class Level {
public:
    // Lines / 10 + 1.
    int Number() const;
    // Seconds between automatic steps down: 1.0 at level 1, 0.1 less per level, never below 0.05.
    float FallDelay() const;
    void RowsCleared(int count);

    int Lines = 0;
};

} // namespace Kolvar
