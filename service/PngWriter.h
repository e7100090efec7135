#pragma once

#include <string>

namespace Zorva::Service {

class RgbImage;

// Encodes pictures as PNG (8-bit RGB, no interlacing).
class PngWriter {
public:
    static std::string Encode(const RgbImage& image);
};

} // namespace Zorva::Service
