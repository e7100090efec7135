#pragma once

#include <memory>

namespace Zorva {

class Picture;

// The screen as the user sees it, as a picture: what the display shows now, drawn again from the UI.
class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    // The whole screen at the display's size in pixels; null (and a log line) when it cannot be read.
    virtual std::shared_ptr<const Picture> CaptureScreen() = 0;
};

} // namespace Zorva
