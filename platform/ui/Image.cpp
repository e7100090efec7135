#include "platform/ui/Image.h"

namespace Zorva {

Rect Image::PictureRect(const Rect& rect) const {
    if (!PreserveAspect || !Sprite || Sprite->Height() == 0 || rect.height <= 0)
        return rect;
    float aspect = Sprite->Aspect();
    float rectAspect = rect.width / rect.height;
    if (aspect > rectAspect) {
        float h = rect.width / aspect;
        return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
    }
    float w = rect.height * aspect;
    return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
}

} // namespace Zorva
