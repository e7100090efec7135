/*
 * Captures video through V4L2: Open agrees a YUYV format, maps the driver's buffers and starts
 * streaming, NextFrame waits for a filled buffer, converts it and queues it again, and Close
 * undoes the setup. An _fd of -1 marks the closed state, which lets Open and Close be called
 * repeatedly. The size and stride the driver settled on are kept from Open for the conversions.
 * Nothing here locks, so calls must not overlap.
 */
#include "platform/desktop/camera/V4l2CameraFeed.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <unistd.h>

namespace Zorva {

namespace {

constexpr int PreferredWidth = 640;
constexpr int PreferredHeight = 480;
constexpr unsigned BufferCount = 4;

// A signal can interrupt an ioctl with EINTR, which is no failure, so the call is repeated; other
// errors stay in errno for the caller.
int Control(int fd, unsigned long request, void* argument) {
    int result;
    do {
        result = ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

uint8_t Clamp(int value) {
    return uint8_t(std::clamp(value, 0, 255));
}

} // namespace

PicturePtr V4l2CameraFeed::FromYuyv(const unsigned char* data, size_t size, int width, int height,
                                    size_t stride) {
    // Width is even because two pixels share one U and V. At 640 by 480 the stride must be at
    // least 1280 and the data at least 614400 bytes, so a short frame is refused before any read.
    if (width <= 0 || height <= 0 || width % 2 != 0 || stride < size_t(width) * 2 ||
        size < stride * size_t(height))
        return nullptr;
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + stride * size_t(y);
        uint8_t* out = rgba.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; x += 2) {
            const int u = row[x * 2 + 1] - 128;
            const int v = row[x * 2 + 3] - 128;
            for (int i = 0; i < 2; ++i) {
                // The factors are scaled by 256, and adding 128 rounds before the shift. With U
                // and V at 128, Y 16 gives 0 and Y 235 gives (65262 + 128) >> 8 = 255. Y 235 with
                // V 240 gives a red of 434, hence the clamp.
                const int c = (row[(x + i) * 2] - 16) * 298;
                out[(x + i) * 4 + 0] = Clamp((c + 409 * v + 128) >> 8);
                out[(x + i) * 4 + 1] = Clamp((c - 100 * u - 208 * v + 128) >> 8);
                out[(x + i) * 4 + 2] = Clamp((c + 516 * u + 128) >> 8);
                out[(x + i) * 4 + 3] = 255;
            }
        }
    }
    return std::make_shared<Picture>(width, height, std::move(rgba));
}

bool V4l2CameraFeed::Open(std::string& why) {
    if (_fd >= 0)
        return true;
    // Non-blocking, so that taking a buffer returns at once when none is ready; the waiting is
    // left to select.
    _fd = ::open(_devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0) {
        why = _devicePath + ": " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& what) {
        // The text is built before Close, whose own calls may change errno.
        why = _devicePath + ": " + what + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
        Close();
        return false;
    };
    v4l2_capability capability{};
    if (Control(_fd, VIDIOC_QUERYCAP, &capability) == -1)
        return fail("not a video device");
    if (!(capability.capabilities & V4L2_CAP_VIDEO_CAPTURE) ||
        !(capability.capabilities & V4L2_CAP_STREAMING))
        return fail("cannot stream video");
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = PreferredWidth;
    format.fmt.pix.height = PreferredHeight;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // A driver may change the request instead of failing, so the format is checked and the size
    // read back.
    if (Control(_fd, VIDIOC_S_FMT, &format) == -1 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
        return fail("does not give YUYV frames");
    _width = int(format.fmt.pix.width);
    _height = int(format.fmt.pix.height);
    // Rows may be padded beyond two bytes a pixel; a reported 0 is taken as no padding.
    _stride = format.fmt.pix.bytesperline ? format.fmt.pix.bytesperline : size_t(_width) * 2;
    v4l2_requestbuffers request{};
    request.count = BufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // The driver may grant a different number than asked for, so the loop below follows
    // request.count.
    if (Control(_fd, VIDIOC_REQBUFS, &request) == -1 || request.count < 2)
        return fail("gives no buffers");
    for (unsigned i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Control(_fd, VIDIOC_QUERYBUF, &buffer) == -1)
            return fail("buffer query failed");
        void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, buffer.m.offset);
        if (start == MAP_FAILED)
            return fail("buffer mapping failed");
        // Recorded before queueing, so that Close unmaps it if queueing fails.
        _buffers.push_back({start, buffer.length});
        if (Control(_fd, VIDIOC_QBUF, &buffer) == -1)
            return fail("buffer queueing failed");
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(_fd, VIDIOC_STREAMON, &type) == -1)
        return fail("streaming did not start");
    return true;
}

void V4l2CameraFeed::Close() {
    if (_fd < 0)
        return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Streaming stops before the buffers are unmapped, so the driver is done with them.
    Control(_fd, VIDIOC_STREAMOFF, &type);
    for (const Buffer& buffer : _buffers)
        munmap(buffer.Start, buffer.Length);
    _buffers.clear();
    ::close(_fd);
    _fd = -1;
}

PicturePtr V4l2CameraFeed::NextFrame() {
    if (_fd < 0)
        return nullptr;
    fd_set read;
    FD_ZERO(&read);
    FD_SET(_fd, &read);
    timeval timeout{0, 100'000};
    if (select(_fd + 1, &read, nullptr, nullptr, &timeout) <= 0)
        return nullptr;
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(_fd, VIDIOC_DQBUF, &buffer) == -1 || buffer.index >= _buffers.size())
        return nullptr;
    // The pixels are copied out before the buffer is queued again, as the driver may then
    // overwrite it. It is queued even when the conversion gives null, or the driver would run out
    // of buffers.
    PicturePtr picture = FromYuyv(static_cast<const unsigned char*>(_buffers[buffer.index].Start),
                                  buffer.bytesused, _width, _height, _stride);
    Control(_fd, VIDIOC_QBUF, &buffer);
    return picture;
}

} // namespace Zorva
