#pragma once

#include "platform/desktop/camera/CameraFeed.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Zorva {

// Frames from a Video4Linux2 device (a webcam), streamed through memory-mapped buffers in YUYV and
// turned into RGBA pictures.
class V4l2CameraFeed final : public CameraFeed {
public:
    explicit V4l2CameraFeed(std::string devicePath) : _devicePath(std::move(devicePath)) {}
    ~V4l2CameraFeed() override { Close(); }

    bool Open(std::string& why) override;
    void Close() override;
    PicturePtr NextFrame() override;
    bool IsDevice() const override { return true; }

    // YUYV (two pixels in four bytes: Y0 U Y1 V; an even width) to RGBA; null when the sizes do not fit.
    static PicturePtr FromYuyv(const unsigned char* data, size_t size, int width, int height, size_t stride);

private:
    struct Buffer {
        void* Start = nullptr;
        size_t Length = 0;
    };

    std::string _devicePath;
    int _fd = -1;
    int _width = 0;
    int _height = 0;
    size_t _stride = 0;
    std::vector<Buffer> _buffers;
};

} // namespace Zorva
