#pragma once

#include "platform/engine/Math.h"

namespace Zorva {

// Maps the phone-shaped layout canvas (y up) onto a pixel target (y down), scaled to fit and
// centred, with bars where the aspect ratios differ.
struct Viewport {
    int PixelWidth = 1080;
    int PixelHeight = 1920;
    Vector2 Layout{1080, 1920};

    float Scale() const {
        float sx = float(PixelWidth) / Layout.x, sy = float(PixelHeight) / Layout.y;
        return sx < sy ? sx : sy;
    }
    Vector2 Offset() const {
        float s = Scale();
        return {(float(PixelWidth) - Layout.x * s) / 2, (float(PixelHeight) - Layout.y * s) / 2};
    }
    // Pixel edges of a layout rectangle: left, top, right, bottom.
    void ToPixels(const Rect& r, float& left, float& top, float& right, float& bottom) const {
        float s = Scale();
        Vector2 o = Offset();
        left = o.x + r.x * s;
        right = o.x + (r.x + r.width) * s;
        top = o.y + (Layout.y - (r.y + r.height)) * s;
        bottom = o.y + (Layout.y - r.y) * s;
    }
    Vector2 ToLayout(float px, float py) const {
        float s = Scale();
        Vector2 o = Offset();
        return {(px - o.x) / s, Layout.y - (py - o.y) / s};
    }
};

} // namespace Zorva
