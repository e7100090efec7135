#pragma once

#include "platform/desktop/display/PixelRect.h"

#include <cstdint>
#include <vector>

namespace Zorva {

// Where a frame is to be drawn again: a few rectangles of the target. A rectangle whose merge with
// another adds little area is merged into it; past MaximumRectangles the two whose merge costs the least
// area are merged; when they cover most of the target, the whole target is drawn instead.
class DamageRegion {
public:
    static constexpr int MaximumRectangles = 8;

    explicit DamageRegion(PixelRect target = {}) : _target(target) {}

    // Empty again, over a target of this size.
    void Reset(PixelRect target);
    // Adds the part of r within the target.
    void Add(const PixelRect& r);
    void AddWhole();

    bool IsEmpty() const { return _rects.empty(); }
    bool IsWhole() const { return _rects.size() == 1 && _rects.front() == _target; }
    const std::vector<PixelRect>& Rectangles() const { return _rects; }
    // The pixels drawn again, counting an overlap of two rectangles twice.
    std::int64_t Area() const;

private:
    void MergeCheapestPair();

    PixelRect _target;
    std::vector<PixelRect> _rects;
};

} // namespace Zorva
