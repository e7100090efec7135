#pragma once

#include "platform/ui/Picture.h"

namespace Zorva {

// Pictures made smaller to fit a box, keeping their aspect.
class PictureFitting {
public:
    // The picture itself when it fits; otherwise a copy scaled down to the largest size that fits
    // (each side at least one pixel), every pixel the mean of the pixels it covers.
    static PicturePtr FitWithin(const PicturePtr& picture, int maximumWidth, int maximumHeight);
};

} // namespace Zorva
