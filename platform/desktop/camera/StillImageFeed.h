#pragma once

#include "platform/desktop/camera/CameraFeed.h"

#include <mutex>

namespace Zorva {

// A camera that shows one picture (an image file, for tests and demos), ten frames a second. The
// picture may be changed from the main thread at any time.
class StillImageFeed final : public CameraFeed {
public:
    void Show(PicturePtr picture);
    bool IsShowing() const;

    bool Open(std::string& why) override;
    void Close() override {}
    PicturePtr NextFrame() override;
    bool IsDevice() const override { return false; }

private:
    mutable std::mutex _mutex;
    PicturePtr _picture;
};

} // namespace Zorva
