#pragma once

#include "platform/ui/Picture.h"

#include <string>

namespace Zorva {

// Where a camera's frames come from. Read on the camera's worker thread.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    // Whether frames can come (opening the device when needed); why when not.
    virtual bool Open(std::string& why) = 0;
    virtual void Close() = 0;
    // The next frame, waiting at most about a tenth of a second; null when none came.
    virtual PicturePtr NextFrame() = 0;
    // A camera device (rather than a picture standing in for one).
    virtual bool IsDevice() const = 0;
};

} // namespace Zorva
