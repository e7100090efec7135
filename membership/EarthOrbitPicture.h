#pragma once

#include "platform/ui/Picture.h"

namespace Zorva {

// The Earth's orbit as the birthday reward turns it: a faint ring with the Earth on it at the top,
// the rest clear. Square, `size` pixels a side.
PicturePtr MakeEarthOrbitPicture(int size);

} // namespace Zorva
