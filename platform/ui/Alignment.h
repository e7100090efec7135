#pragma once

namespace Zorva {

// Where something sits in a larger box: a corner, the middle of an edge, or the centre. Texts sit
// so in their rectangles, and layout containers place their children so.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How far along the free room something sits: 0 at the left (top), 0.5 in the middle, 1 at the
// right (bottom).
inline float HorizontalShare(Alignment a) {
    return float(int(a) % 3) / 2;
}
inline float VerticalShare(Alignment a) {
    return float(int(a) / 3) / 2;
}

} // namespace Zorva
