/*
 * Walks a PNG in memory chunk by chunk and checks it without storing the picture. Inspect verifies
 * each chunk's bounds and CRC, then turns the header into a list of passes for a RowWalker. Each
 * IDAT chunk goes through one Inflater, which unpacks it into a fixed buffer and hands what came
 * out to that walker. Both keep their position between calls, because neither a compressed block
 * nor a row has to end where a chunk does. After IEND both must report completion before the size
 * is returned.
 */
#include "service/PngCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace Zorva::Service {

namespace {

constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The casts come before the shifts: an unsigned char promotes to int, where a byte of 0x80 or more
// shifted by 24 would not fit.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Samples per pixel of a colour type, 0 for an unknown one; and whether the bit depth suits it.
int Channels(int colourType) {
    switch (colourType) {
    case 0:
        return 1; // grey
    case 2:
        return 3; // RGB
    case 3:
        return 1; // palette
    case 4:
        return 2; // grey and alpha
    case 6:
        return 4; // RGBA
    default:
        return 0;
    }
}

bool IsDepthAllowed(int colourType, int depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default:
        return depth == 8 || depth == 16;
    }
}

// The rows of the inflated image data: for each pass (one, or seven when interlaced) the bytes of a
// row, filter byte included, and how many rows.
struct Pass {
    std::uint64_t RowBytes = 0;
    std::uint64_t Rows = 0;
};

std::vector<Pass> PassesOf(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel,
                           bool interlaced) {
    // A row is its filter byte plus the pixels rounded up to whole bytes: 10 columns at 1 bit give
    // 1 + 17 / 8 = 3 bytes.
    auto rowBytes = [bitsPerPixel](std::uint64_t columns) { return 1 + (columns * bitsPerPixel + 7) / 8; };
    if (!interlaced) {
        return {{rowBytes(width), height}};
    }
    // Adam7: the start and the step of the columns and rows of each pass.
    static constexpr int Start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr int Step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::vector<Pass> passes;
    for (int p = 0; p < 7; ++p) {
        // Counts the columns or rows a pass touches, rounding up: size 5, start 0, step 4 gives (5
        // + 3) / 4 = 2, namely 0 and 4. A size not past the start gives 0 before the unsigned
        // subtraction could wrap.
        const auto count = [](std::uint64_t size, int start, int step) {
            return size > std::uint64_t(start)
                       ? (size - std::uint64_t(start) + std::uint64_t(step) - 1) / std::uint64_t(step)
                       : 0;
        };
        const std::uint64_t columns = count(width, Start[p][0], Step[p][0]);
        const std::uint64_t rows = count(height, Start[p][1], Step[p][1]);
        // A pass without pixels has no bytes in the stream, not even filter bytes, so it must not
        // be listed; a 1 x 1 picture keeps only the first pass.
        if (columns > 0 && rows > 0) {
            passes.push_back({rowBytes(columns), rows});
        }
    }
    return passes;
}

// Follows the inflated bytes row by row: every row must start with a filter type of 0 to 4.
class RowWalker {
public:
    explicit RowWalker(std::vector<Pass> passes) : _passes(std::move(passes)) {}

    // False when a row has an unknown filter, or the data goes on past the last row.
    bool Take(const unsigned char* data, std::size_t size) {
        std::size_t at = 0;
        while (at < size) {
            if (_pass >= _passes.size()) {
                return false;
            }
            const Pass& pass = _passes[_pass];
            if (_inRow == 0 && data[at] > 4) {
                return false;
            }
            // Takes the rest of the row or of the input, whichever is shorter. With 16-byte rows,
            // 10 bytes leave _inRow at 10 and the next call finishes the row with 6, so a filter
            // byte is looked for only where _inRow is 0.
            const std::uint64_t step = std::min<std::uint64_t>(pass.RowBytes - _inRow, size - at);
            at += std::size_t(step);
            _inRow += step;
            if (_inRow == pass.RowBytes) {
                _inRow = 0;
                if (++_row == pass.Rows) {
                    _row = 0;
                    ++_pass;
                }
            }
        }
        return true;
    }
    bool IsComplete() const { return _pass == _passes.size(); }

private:
    std::vector<Pass> _passes;
    std::size_t _pass = 0;
    std::uint64_t _row = 0;
    std::uint64_t _inRow = 0;
};

// Runs one zlib stream over any number of Feed calls. It cannot be copied, because two copies
// would share zlib's state and both end it.
class Inflater {
public:
    Inflater() { _ok = inflateInit(&_stream) == Z_OK; }
    ~Inflater() {
        if (_ok) {
            inflateEnd(&_stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Feeds compressed bytes; false when they are not a zlib stream, the rows reject what comes out,
    // or bytes follow the end of the stream.
    bool Feed(const unsigned char* data, std::size_t size, RowWalker& rows) {
        if (!_ok) {
            return false;
        }
        // Once the stream has ended, only empty chunks may still come.
        if (_ended) {
            return size == 0;
        }
        _stream.next_in = const_cast<Bytef*>(data);
        _stream.avail_in = static_cast<uInt>(size);
        // Until the input is used up and the last round left room in the buffer (nothing more pending).
        do {
            _stream.next_out = _buffer.data();
            _stream.avail_out = static_cast<uInt>(_buffer.size());
            const int result = inflate(&_stream, Z_NO_FLUSH);
            // zlib could make no progress, as happens after a round that filled the buffer exactly
            // and left nothing pending.
            if (result == Z_BUF_ERROR) {
                return _stream.avail_in == 0; // it waits for more input
            }
            if (result != Z_OK && result != Z_STREAM_END) {
                return false;
            }
            // Checking each buffer at once stops a stream that unpacks to more than the header
            // describes, instead of inflating the rest first.
            if (!rows.Take(_buffer.data(), _buffer.size() - _stream.avail_out)) {
                return false;
            }
            if (result == Z_STREAM_END) {
                _ended = true;
                return _stream.avail_in == 0;
            }
        } while (_stream.avail_in > 0 || _stream.avail_out == 0);
        return true;
    }
    // Whether the stream came to its end (its checksum included).
    bool IsComplete() const { return _ok && _ended; }

private:
    z_stream _stream{};
    std::array<unsigned char, 64 * 1024> _buffer{};
    bool _ok = false;
    bool _ended = false;
};

} // namespace

std::optional<PngCheck::Size> PngCheck::Inspect(std::string_view bytes, int maxSide, std::string& why) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    auto fail = [&why](std::string reason) -> std::optional<Size> {
        why = std::move(reason);
        return std::nullopt;
    };
    if (size < sizeof Signature || std::memcmp(p, Signature, sizeof Signature) != 0) {
        return fail("it does not start as a PNG file");
    }
    std::size_t at = sizeof Signature;
    Size found;
    int colourType = -1;
    bool sawPalette = false;
    bool inData = false;
    bool dataDone = false;
    std::optional<RowWalker> rows;
    Inflater inflater;
    bool first = true;
    while (true) {
        // Length, type and CRC take 12 bytes even in an empty chunk. `at` never passes `size`, so
        // the subtraction cannot wrap, and the next test compares with what is left instead of
        // adding to `length`.
        if (size - at < 12) {
            return fail("it ends inside a chunk");
        }
        const std::uint32_t length = BigEndian32(p + at);
        const unsigned char* type = p + at + 4;
        if (length > size - at - 12) {
            return fail("a chunk runs past the end");
        }
        const unsigned char* data = type + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != BigEndian32(data + length)) {
            return fail("a chunk's CRC is wrong");
        }
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        at += 12 + length;
        // One comparison catches both cases, and it ensures that `rows` and `colourType` are set
        // before an IDAT can use them.
        if (first != (name == "IHDR")) {
            return fail(first ? "it does not begin with IHDR" : "it has a second IHDR");
        }
        first = false;
        if (name == "IHDR") {
            if (length != 13) {
                return fail("its IHDR has the wrong length");
            }
            const std::uint32_t width = BigEndian32(data);
            const std::uint32_t height = BigEndian32(data + 4);
            const int depth = data[8];
            colourType = data[9];
            if (width == 0 || height == 0) {
                return fail("it has no pixels");
            }
            // This also keeps both sides within int for the conversion below.
            if (width > std::uint32_t(maxSide) || height > std::uint32_t(maxSide)) {
                return fail("it is larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide));
            }
            if (Channels(colourType) == 0 || !IsDepthAllowed(colourType, depth) || data[10] != 0 ||
                data[11] != 0 || data[12] > 1) {
                return fail("its IHDR describes no PNG picture");
            }
            found = {int(width), int(height)};
            rows.emplace(PassesOf(width, height, std::uint64_t(Channels(colourType)) * std::uint64_t(depth),
                                  data[12] == 1));
            continue;
        }
        // `at` already points behind this chunk, so it must equal the size of the whole input.
        if (name == "IEND") {
            if (length != 0 || at != size) {
                return fail("something follows its end");
            }
            break;
        }
        if (name == "PLTE") {
            sawPalette = true;
        }
        if (name == "IDAT") {
            if (dataDone) {
                return fail("its image data is split by other chunks");
            }
            if (colourType == 3 && !sawPalette) {
                return fail("it has no palette before its image data");
            }
            inData = true;
            if (!inflater.Feed(data, length, *rows)) {
                return fail("its image data does not decode");
            }
        } else if (inData) {
            // A different chunk after image data closes the run, and a later IDAT is then refused.
            dataDone = true;
        }
    }
    if (!inData) {
        return fail("it has no image data");
    }
    // Both are needed: a well-formed stream may hold too few rows, and all rows may have come out
    // before the stream's checksum was read.
    if (!inflater.IsComplete() || !rows->IsComplete()) {
        return fail("its image data does not decode to the picture's size");
    }
    return found;
}

} // namespace Zorva::Service
