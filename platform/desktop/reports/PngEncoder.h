#pragma once

#include "platform/ui/Picture.h"

#include <string>

namespace Zorva {

// Pictures written as PNG files in memory. Safe to call from any thread; a thread that encoded frees
// what it keeps with PictureDecoder::ReleaseThreadState before it ends.
class PngEncoder {
public:
    // The PNG bytes (RGBA, 8 bits a channel); empty when it cannot be written.
    static std::string Encode(const Picture& picture);
};

} // namespace Zorva
