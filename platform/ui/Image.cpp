/*
 * Stores an image's look, marking it dirty only when a setter really changes something, and works
 * out which part of its rectangle the picture covers.
 */
#include "platform/ui/Image.h"

namespace Zorva {

void Image::SetSprite(PicturePtr sprite) {
    if (_sprite != sprite) {
        _sprite = std::move(sprite);
        SetDirty();
    }
}

void Image::SetPreserveAspect(bool preserve) {
    if (_preserveAspect != preserve) {
        _preserveAspect = preserve;
        SetDirty();
    }
}

void Image::SetCornerRadius(float radius) {
    if (_cornerRadius != radius) {
        _cornerRadius = radius;
        SetDirty();
    }
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!_preserveAspect || !_sprite || _sprite->Height() == 0 || rect.height <= 0)
        return rect;
    float aspect = _sprite->Aspect();
    float rectAspect = rect.width / rect.height;
    // The relatively wider picture takes the full width: aspect 2 in a 100 by 100 rectangle
    // becomes 50 high with 25 free above and below.
    if (aspect > rectAspect) {
        float h = rect.width / aspect;
        return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
    }
    float w = rect.height * aspect;
    return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
}

} // namespace Zorva
