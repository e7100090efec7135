/*
 * Finds a picture's format and size with its own small header parsers, then lets SDL_image decode
 * it and copies the result into a tightly packed RGBA buffer. Decode goes from cheap checks to
 * costly steps: header, pixel limit, file size, decoding, conversion, copy. A failure at any step
 * returns a null picture with a message. SDL surfaces sit in owning pointers, so early returns
 * free them.
 */
#include "platform/desktop/image/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace Zorva {

namespace {

// The first byte weighs most: 00 00 01 00 gives 256. The caller must have checked that four bytes
// are there.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

unsigned BigEndian16(const unsigned char* p) {
    return unsigned(p[0]) << 8 | p[1];
}

// The fields sit at fixed places: length at 8, type at 12, width at 16, height at 20, so 24 bytes
// are enough.
std::optional<PictureDecoder::Header> ReadPngHeader(const unsigned char* p, std::size_t size) {
    static const unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length, type, width, height.
    if (size < 24 || std::memcmp(p, Signature, sizeof Signature) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t width = BigEndian32(p + 16);
    std::uint32_t height = BigEndian32(p + 20);
    // Header holds int, so a larger unsigned value would not survive the conversion below.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return PictureDecoder::Header{PictureDecoder::Format::Png, int(width), int(height)};
}

bool IsStartOfFrame(unsigned marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from marker to marker until a frame header gives the size. Each turn moves
// forward by at least one byte, so the loop ends on damaged input too.
std::optional<PictureDecoder::Header> ReadJpegHeader(const unsigned char* p, std::size_t size) {
    if (size < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xFF)
            return std::nullopt;
        unsigned marker = p[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image or start of scan before any frame
            return std::nullopt;
        unsigned length = BigEndian16(p + at + 2);
        // The length counts its own two bytes, so a smaller value cannot be valid.
        if (length < 2)
            return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 2 + 7 > size)
                return std::nullopt;
            // After the marker come length (at + 2), precision (at + 4), height (at + 5) and width
            // (at + 7). The last byte read is at + 8, which the check above covers.
            unsigned height = BigEndian16(p + at + 5);
            unsigned width = BigEndian16(p + at + 7);
            if (width == 0 || height == 0)
                return std::nullopt;
            return PictureDecoder::Header{PictureDecoder::Format::Jpeg, int(width), int(height)};
        }
        // Two marker bytes plus the segment: from 2, a segment of length 16 leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

void InitialiseCodecs() {
    static std::once_flag once;
    // Decode may run on several threads at once; call_once makes the others wait until the codecs
    // are set up.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

std::optional<PictureDecoder::Header> PictureDecoder::ReadHeader(std::string_view bytes) {
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (auto png = ReadPngHeader(p, bytes.size()))
        return png;
    return ReadJpegHeader(p, bytes.size());
}

PictureDecoder::Result PictureDecoder::Decode(std::string_view bytes, std::uint64_t maxPixels) {
    std::optional<Header> header = ReadHeader(bytes);
    if (!header)
        return {nullptr, "not a PNG or JPEG picture"};
    auto refuse = [maxPixels](int width, int height) {
        return Result{nullptr, "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                   " pixels refused (limit " + std::to_string(maxPixels) + " pixels)"};
    };
    // Multiplied in 64 bits, since two int sides can overflow an int.
    if (std::uint64_t(header->Width) * std::uint64_t(header->Height) > maxPixels)
        return refuse(header->Width, header->Height);
    // SDL_RWFromConstMem takes its size as an int.
    if (bytes.size() > std::size_t(INT_MAX))
        return {nullptr, "picture file too large"};

    InitialiseCodecs();
    // SDL reads straight from the caller's bytes without a copy, so they must stay alive until the
    // load returns.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source)
        return {nullptr, std::string("cannot read picture: ") + SDL_GetError()};
    // The 1 hands source over: SDL_image closes it on success and on failure.
    SurfacePtr decoded(IMG_LoadTyped_RW(source, 1, header->Kind == Format::Png ? "PNG" : "JPG"));
    if (!decoded)
        return {nullptr, std::string("cannot decode picture: ") + IMG_GetError()};
    // Checked again on the surface, since the codec's size, not the header's, decides the memory
    // used from here on.
    if (std::uint64_t(decoded->w) * std::uint64_t(decoded->h) > maxPixels)
        return refuse(decoded->w, decoded->h);
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which is the layout Picture
    // gets.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return {nullptr, std::string("cannot convert picture: ") + SDL_GetError()};
    // Frees the first surface before the pixel buffer is allocated, so three full copies are not
    // held at once.
    decoded.reset();

    const int width = rgba->w;
    const int height = rgba->h;
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> pixels(row * std::size_t(height));
    if (SDL_MUSTLOCK(rgba.get()))
        SDL_LockSurface(rgba.get());
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied by row because SDL may pad rows: pitch can be more than width * 4, while the target
    // has no gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + row * std::size_t(y), from + std::size_t(rgba->pitch) * std::size_t(y),
                    row);
    if (SDL_MUSTLOCK(rgba.get()))
        SDL_UnlockSurface(rgba.get());
    return {std::make_shared<const Picture>(width, height, std::move(pixels)), {}};
}

// Clears SDL's data for the calling thread only. DecodeWorker calls it as its thread ends, because
// SDL did not start that thread and does not clean up after it.
void PictureDecoder::ReleaseThreadState() {
    SDL_TLSCleanup();
}

} // namespace Zorva
