#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace Zorva {

// A filled rectangle, optionally showing a picture (tinted by the colour).
class Image : public Graphic {
public:
    PicturePtr Sprite;
    // Keep the picture's aspect ratio inside the rectangle (letterboxed, centred).
    bool PreserveAspect = false;
    // Rounded corners, in layout units.
    float CornerRadius = 0;

    // The rectangle the picture actually covers, given the element's rectangle.
    Rect PictureRect(const Rect& rect) const;
};

} // namespace Zorva
