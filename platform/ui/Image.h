#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace Zorva {

// A filled rectangle, optionally showing a picture (tinted by the colour).
class Image : public Graphic {
public:
    const PicturePtr& GetSprite() const { return _sprite; }
    void SetSprite(PicturePtr sprite);
    // Keep the picture's aspect ratio inside the rectangle (letterboxed, centred).
    bool PreservesAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Rounded corners, in layout units.
    float GetCornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);

    // The rectangle the picture actually covers, given the element's rectangle.
    Rect PictureRect(const Rect& rect) const;

private:
    PicturePtr _sprite;
    bool _preserveAspect = false;
    float _cornerRadius = 0;
};

} // namespace Zorva
