/*
 * Takes a PNG held in memory apart so that a test can look at its pixels. DecodePng walks the
 * chunks, joins the compressed picture data and inflates it into Pixels, with the size taken from
 * the header chunk. SampledColours then reads those rows, so it needs a successful decode first.
 * It takes the samples as stored, which are the colours themselves in rows whose filter byte is 0.
 */
#include "tests/service/TestPng.h"

#include <zlib.h>

namespace Zorva::Testing {

namespace {

// PNG stores numbers with the high byte first. Going through uint8_t keeps a negative char from
// spreading its sign bits over the other bytes.
std::uint32_t ReadUint32(const std::string& data, std::size_t at) {
    return (std::uint32_t(std::uint8_t(data[at])) << 24) | (std::uint32_t(std::uint8_t(data[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(data[at + 2])) << 8) | std::uint32_t(std::uint8_t(data[at + 3]));
}

} // namespace

// The step has to be at least 1, as zero would never move the loops on.
std::set<std::uint32_t> DecodedPng::SampledColours(std::size_t step) const {
    std::set<std::uint32_t> colours;
    // A row is its filter byte and three bytes a pixel: at width 4 the stride is 13, and pixel 1
    // of row 1 starts at 13 + 1 + 3 = 17.
    const std::size_t stride = Width * 3 + 1;
    for (std::size_t row = 0; row < Height; row += step) {
        for (std::size_t x = 0; x < Width; x += step) {
            const char* p = &Pixels[row * stride + 1 + x * 3];
            colours.insert(std::uint32_t(std::uint8_t(p[0])) << 16 | std::uint32_t(std::uint8_t(p[1])) << 8 |
                           std::uint8_t(p[2]));
        }
    }
    return colours;
}

::testing::AssertionResult DecodePng(const std::string& png, DecodedPng& out) {
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
        return ::testing::AssertionFailure() << "no PNG signature";
    }
    std::string idat;
    bool ended = false;
    // Length, type and CRC take 12 bytes, the size of a chunk without data.
    for (std::size_t at = 8; at + 12 <= png.size() && !ended;) {
        const std::uint32_t length = ReadUint32(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (at + 12 + length > png.size()) {
            return ::testing::AssertionFailure() << "chunk " << type << " runs past the end";
        }
        const auto* start = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        // The CRC covers the type and the data but not the length field.
        if (crc32(0, start, length + 4) != ReadUint32(png, at + 8 + length)) {
            return ::testing::AssertionFailure() << "bad CRC in " << type;
        }
        if (type == "IHDR") {
            out.Width = ReadUint32(png, at + 8);
            out.Height = ReadUint32(png, at + 12);
            if (png[at + 16] != 8 || png[at + 17] != 2) {
                return ::testing::AssertionFailure() << "not 8-bit RGB";
            }
        } else if (type == "IDAT") {
            // The data chunks hold one zlib stream cut into pieces, so they are joined before
            // inflating.
            idat += png.substr(at + 8, length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || out.Width == 0 || out.Height == 0) {
        return ::testing::AssertionFailure() << "incomplete PNG";
    }
    uLongf size = (out.Width * 3 + 1) * out.Height;
    out.Pixels.assign(size, '\0');
    // uncompress takes the buffer's room in size and leaves the number of bytes written there. A
    // stream that is too short still returns Z_OK, so the size is compared as well.
    if (uncompress(reinterpret_cast<Bytef*>(out.Pixels.data()), &size,
                   reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) != Z_OK ||
        size != out.Pixels.size()) {
        return ::testing::AssertionFailure() << "picture data does not inflate to its size";
    }
    return ::testing::AssertionSuccess();
}

} // namespace Zorva::Testing
