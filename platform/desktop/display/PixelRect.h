/*
 * Integer rectangle arithmetic in which the right and bottom edges are exclusive: x 10 with w 5
 * covers pixels 10 to 14, and Right() is 15. A width or height of zero or less makes a rectangle
 * empty, and the set operations treat it as holding no pixels.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Zorva {

// A rectangle of whole pixels on a drawing target (y down): left, top, width, height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool IsEmpty() const { return w <= 0 || h <= 0; }
    constexpr int Right() const { return x + w; }
    constexpr int Bottom() const { return y + h; }
    // Widened before multiplying, as 65536 x 65536 would overflow an int.
    constexpr std::int64_t Area() const { return IsEmpty() ? 0 : std::int64_t(w) * h; }
    constexpr bool operator==(const PixelRect&) const = default;

    constexpr PixelRect Intersection(const PixelRect& o) const {
        int left = std::max(x, o.x), top = std::max(y, o.y);
        int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
        // Rectangles that only share an edge end up here, since right equals left.
        if (right <= left || bottom <= top)
            return {};
        return {left, top, right - left, bottom - top};
    }
    constexpr bool Intersects(const PixelRect& o) const { return !Intersection(o).IsEmpty(); }
    constexpr bool Contains(const PixelRect& o) const {
        return o.IsEmpty() ||
               (!IsEmpty() && o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom());
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr PixelRect Union(const PixelRect& o) const {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        int left = std::min(x, o.x), top = std::min(y, o.y);
        // May cover pixels in neither: {0, 0, 2, 2} with {8, 8, 2, 2} gives {0, 0, 10, 10}.
        return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
    }
};

} // namespace Zorva
