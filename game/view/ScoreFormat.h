#pragma once

#include <string>

namespace Kolvar {

// How the score is written: decimal, padded on the left to a fixed width.
class ScoreFormat {
public:
    static constexpr int Length = 9;
    static constexpr char PadCharacter = '0';

    // 1234 gives "000001234"; a number longer than Length is written in full.
    static std::string Format(int score);
};

} // namespace Kolvar
