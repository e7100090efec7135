/*
 * Holds a picture's size and its pixel bytes together; PicturePtr shares one read-only among its
 * users.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorva {

// A decoded picture in memory: RGBA, 8 bits a channel, rows top to bottom.
class Picture {
public:
    // Starts as transparent black, 4 bytes a pixel: 2 by 3 makes 24. The size_t cast keeps the
    // product from overflowing int.
    Picture(int width, int height) : _width(width), _height(height), _pixels(size_t(width) * height * 4, 0) {}
    Picture(int width, int height, std::vector<uint8_t> rgba)
        : _width(width), _height(height), _pixels(std::move(rgba)) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    // A picture without height counts as square, which avoids dividing by zero.
    float Aspect() const { return _height > 0 ? float(_width) / float(_height) : 1.0f; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    std::vector<uint8_t>& MutablePixels() { return _pixels; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace Zorva
