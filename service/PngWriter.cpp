/*
 * Builds a PNG in memory: Encode puts a filter byte before each row, compresses the rows as one
 * zlib stream and places it in a single IDAT chunk between IHDR and IEND. PutChunk frames each
 * chunk, and PutUint32 writes the big-endian numbers the format requires. The image's pixels must
 * be packed rows of three bytes per pixel, top row first.
 */
#include "service/PngWriter.h"

#include "service/RgbImage.h"

#include <vector>
#include <zlib.h>

namespace Zorva::Service {

namespace {

void PutUint32(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>((value >> 24) & 0xFF));
    out.push_back(static_cast<char>((value >> 16) & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// The length counts only the data while the CRC covers type and data, so `start` is taken after
// the length is written.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
    PutUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(out.size() - start));
    PutUint32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::string PngWriter::Encode(const RgbImage& image) {
    const auto width = static_cast<std::size_t>(image.Width());
    const auto height = static_cast<std::size_t>(image.Height());
    const std::size_t stride = width * 3;

    // Every scanline starts with its filter type; 0 (none) compresses these flat drawings well.
    std::vector<Bytef> raw;
    raw.reserve((stride + 1) * height);
    const auto& pixels = image.Pixels();
    for (std::size_t row = 0; row < height; ++row) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + static_cast<std::ptrdiff_t>(row * stride),
                   pixels.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride));
    }
    // compressBound gives the worst case, so the buffer is large enough; compress2 then replaces
    // packedSize with the length used, and the string is cut to it. A failure returns an empty
    // string.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
                  static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::string header;
    PutUint32(header, static_cast<std::uint32_t>(width));
    PutUint32(header, static_cast<std::uint32_t>(height));
    header.push_back(8); // bit depth
    header.push_back(2); // colour type: RGB
    header.push_back(0); // compression
    header.push_back(0); // filter method
    header.push_back(0); // no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace Zorva::Service
