#pragma once

#include <compare>

namespace Kolvar {

// A cell of the well. Row 0 is the bottom row, column 0 the left edge.
struct Position {
    int Row = 0;
    int Column = 0;

    friend constexpr auto operator<=>(const Position&, const Position&) = default;
};

} // namespace Kolvar
