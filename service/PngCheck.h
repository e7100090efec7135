#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zorva::Service {

// Whether bytes are a whole PNG picture that decodes, without keeping its pixels: the signature, a
// valid IHDR first, every chunk's CRC, a palette where the colours need one, image data that inflates
// to exactly the rows the header describes (each with a known filter), and IEND last.
class PngCheck {
public:
    struct Size {
        int Width = 0;
        int Height = 0;
    };

    // The picture's size; nothing (with the reason in `why`) when the bytes are not such a PNG or a
    // side is longer than maxSide.
    static std::optional<Size> Inspect(std::string_view bytes, int maxSide, std::string& why);
};

} // namespace Zorva::Service
