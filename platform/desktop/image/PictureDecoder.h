#pragma once

#include "platform/ui/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

// Turns PNG and JPEG bytes into pictures (RGBA, rows top to bottom). The size is read from the
// file's header first, so a picture over the pixel limit is refused before anything is decoded.
// Other formats are refused. Safe to call from any thread.
class PictureDecoder {
public:
    static constexpr std::uint64_t DefaultMaxPixels = 40'000'000;

    enum class Format { Png, Jpeg };

    struct Header {
        Format Kind = Format::Png;
        int Width = 0;
        int Height = 0;
    };

    struct Result {
        PicturePtr Picture; // null on failure
        std::string Error;  // why it failed; empty on success
    };

    // Format and size from the header; nullopt for anything that is not a PNG or JPEG with a size.
    static std::optional<Header> ReadHeader(std::string_view bytes);
    static Result Decode(std::string_view bytes, std::uint64_t maxPixels = DefaultMaxPixels);
    // Frees what the decoder keeps for the calling thread (SDL's error text); for threads that decoded,
    // before they end.
    static void ReleaseThreadState();
};

} // namespace Zorva
