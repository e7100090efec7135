/*
 * Builds PNG files in memory from a size, a bit depth, a colour type and an interlace flag. Whole
 * goes the full way: Rows makes the raw zero samples, Compress packs them, Chunk frames them, and
 * File puts the signature and header before them and the end chunk after. A test can also call
 * these steps itself and hand File altered or misplaced chunks, since the parts are joined without
 * checks. Base64 turns the finished bytes into text.
 */
#include "tests/service/TestPngs.h"

#include <openssl/evp.h>
#include <zlib.h>

namespace Zorva::Testing {

namespace {

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Samples per pixel. Grey (0) and palette (3) pictures have one, as a palette pixel is a single
// index.
int Channels(int colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

} // namespace

TestPng::TestPng(int width, int height, int depth, int colourType, bool interlaced)
    : _width(width), _height(height), _depth(depth), _colourType(colourType), _interlaced(interlaced) {}

std::string TestPng::Rows() const {
    const std::uint64_t bits = std::uint64_t(Channels(_colourType)) * std::uint64_t(_depth);
    // Rows are padded to whole bytes after the filter byte: 5 columns at 1 bit take 1 + (5 + 7) /
    // 8 = 2 bytes.
    auto rows = [&](std::uint64_t columns, std::uint64_t count) {
        return std::string(std::size_t((1 + (columns * bits + 7) / 8) * count), '\0');
    };
    if (!_interlaced) {
        return rows(std::uint64_t(_width), std::uint64_t(_height));
    }
    // The Adam7 passes, as {x, y}: where each begins and how far apart its pixels lie.
    static constexpr int Start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr int Step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::string out;
    for (int p = 0; p < 7; ++p) {
        const auto count = [](int size, int start, int step) {
            // Rounds up, so a partly filled step still counts: width 10 from 0 by 8 gives 17 / 8 =
            // 2 columns. The guard covers pictures that end before the pass starts.
            return size > start ? std::uint64_t((size - start + step - 1) / step) : 0;
        };
        const std::uint64_t columns = count(_width, Start[p][0], Step[p][0]);
        const std::uint64_t lines = count(_height, Start[p][1], Step[p][1]);
        // A pass without pixels has no filter bytes either. A 1x1 picture keeps just the first
        // pass, 2 bytes at 8-bit grey.
        if (columns > 0 && lines > 0) {
            out += rows(columns, lines);
        }
    }
    return out;
}

std::string TestPng::Chunk(const std::string& type, const std::string& data) const {
    std::string out;
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC is taken over type and data together, so they are joined first; the length stays
    // outside it.
    const std::string body = type + data;
    out += body;
    Put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out;
}

std::string TestPng::Header() const {
    std::string data;
    Put32(data, static_cast<std::uint32_t>(_width));
    Put32(data, static_cast<std::uint32_t>(_height));
    // The two zeros are the compression and filter methods, for which PNG defines no other value.
    data += {static_cast<char>(_depth), static_cast<char>(_colourType), 0, 0, static_cast<char>(_interlaced)};
    return Chunk("IHDR", data);
}

std::string TestPng::File(const std::vector<std::string>& chunks) const {
    std::string out = "\x89PNG\r\n\x1a\n";
    out += Header();
    for (const std::string& chunk : chunks) {
        out += chunk;
    }
    return out + Chunk("IEND", "");
}

std::string TestPng::Whole() const {
    std::vector<std::string> chunks;
    if (_colourType == 3) {
        // One palette entry is enough, because the zero samples all point at index 0.
        chunks.push_back(Chunk("PLTE", std::string(3, '\x7f')));
    }
    chunks.push_back(Chunk("IDAT", Compress(Rows())));
    return File(chunks);
}

std::string TestPng::Compress(const std::string& raw) {
    // compressBound gives the worst case; compress2 then sets size to the bytes really used, and
    // the rest is cut off.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

std::string TestPng::Base64(const std::string& bytes) {
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte. Four input bytes need 4 * 2
    // + 1 = 9, and 8 remain after the resize.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

} // namespace Zorva::Testing
