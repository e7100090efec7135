#include "game/rules/Level.h"

#include <algorithm>

namespace Kolvar {

int Level::Number() const {
    return Lines / 10 + 1;
}

float Level::FallDelay() const {
    // Single precision on purpose: level 10 gives 1 - 0.9f, a hair below 0.1f.
    const float steps = static_cast<float>(Lines / 10);
    return std::max(0.05f, 1.0f + (-0.1f * steps));
}

void Level::RowsCleared(int count) {
    Lines += count;
}

} // namespace Kolvar
