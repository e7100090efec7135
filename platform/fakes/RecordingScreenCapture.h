#pragma once

#include "platform/services/IScreenCapture.h"
#include "platform/ui/Picture.h"

#include <algorithm>
#include <cstdint>

namespace Zorva {

// A screen that shows what the test says: Screen (a small grey picture unless set; null: the screen
// cannot be read). Counts the captures.
class RecordingScreenCapture final : public IScreenCapture {
public:
    std::shared_ptr<const Picture> CaptureScreen() override {
        ++Captures;
        return Screen;
    }

    std::shared_ptr<const Picture> Screen = MakeGrey(90, 160);
    int Captures = 0;

    static std::shared_ptr<const Picture> MakeGrey(int width, int height) {
        auto picture = std::make_shared<Picture>(width, height);
        std::fill(picture->MutablePixels().begin(), picture->MutablePixels().end(), uint8_t(0x80));
        return picture;
    }
};

} // namespace Zorva
