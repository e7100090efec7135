/*
 * Turns a score into decimal text and left-fills it until it reaches the fixed width.
 */
#include "game/view/ScoreFormat.h"

namespace Kolvar {

std::string ScoreFormat::Format(int score) {
    std::string digits = std::to_string(score);
    if (digits.size() < static_cast<std::size_t>(Length))
        digits.insert(0, static_cast<std::size_t>(Length) - digits.size(), PadCharacter);
    return digits;
}

} // namespace Kolvar
