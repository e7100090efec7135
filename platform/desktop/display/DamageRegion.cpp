#include "platform/desktop/display/DamageRegion.h"

namespace Zorva {

namespace {

// The area a merge adds that neither rectangle covered.
std::int64_t Waste(const PixelRect& a, const PixelRect& b) {
    return a.Union(b).Area() - a.Area() - b.Area() + a.Intersection(b).Area();
}

// A merge is cheap when it adds at most a quarter of the larger rectangle, or a few rows of pixels:
// one pass then costs less than two.
bool IsCheapMerge(const PixelRect& a, const PixelRect& b) {
    return Waste(a, b) <= std::max<std::int64_t>(1024, std::max(a.Area(), b.Area()) / 4);
}

} // namespace

void DamageRegion::Reset(PixelRect target) {
    _target = target;
    _rects.clear();
}

void DamageRegion::AddWhole() {
    _rects.assign(1, _target);
}

void DamageRegion::Add(const PixelRect& r) {
    PixelRect part = r.Intersection(_target);
    if (part.IsEmpty())
        return;
    for (const PixelRect& existing : _rects) {
        if (existing.Contains(part))
            return;
    }
    // Merging may make a rectangle that is cheap to merge with another: repeat until none is.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < _rects.size(); ++i) {
            if (part.Contains(_rects[i]) || IsCheapMerge(part, _rects[i])) {
                part = part.Union(_rects[i]);
                _rects.erase(_rects.begin() + long(i));
                merged = true;
                break;
            }
        }
    }
    _rects.push_back(part);
    while (_rects.size() > size_t(MaximumRectangles))
        MergeCheapestPair();
    if (Area() * 2 >= _target.Area())
        AddWhole(); // one pass over everything costs less than many over most of it
}

void DamageRegion::MergeCheapestPair() {
    size_t best = 0, with = 1;
    std::int64_t least = -1;
    for (size_t i = 0; i < _rects.size(); ++i) {
        for (size_t j = i + 1; j < _rects.size(); ++j) {
            std::int64_t waste = Waste(_rects[i], _rects[j]);
            if (least < 0 || waste < least) {
                least = waste;
                best = i;
                with = j;
            }
        }
    }
    _rects[best] = _rects[best].Union(_rects[with]);
    _rects.erase(_rects.begin() + long(with));
}

std::int64_t DamageRegion::Area() const {
    std::int64_t area = 0;
    for (const PixelRect& rect : _rects)
        area += rect.Area();
    return area;
}

} // namespace Zorva
