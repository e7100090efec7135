#pragma once

#include <cstdint>

namespace Zorva {

// Counts the changes to what the scene trees show: rectangles, activation, parents and sibling
// order, and what the UI model's elements draw. Whatever shows the trees draws again when the
// count has moved since it last drew, so an unchanged frame costs one comparison. One count for
// the process, as the runtime is single-threaded.
class Revision {
public:
    static uint64_t Current() { return s_current; }
    static void Advance() { ++s_current; }

private:
    static inline uint64_t s_current = 1;
};

} // namespace Zorva
