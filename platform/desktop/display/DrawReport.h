#pragma once

#include <cstdint>

namespace Zorva {

// What one drawing of the UI covered: the rectangles drawn again and their pixels (all of the
// target when everything was drawn).
struct DrawReport {
    int Rectangles = 0;
    std::int64_t Pixels = 0;
    bool IsWhole = false;
};

} // namespace Zorva
