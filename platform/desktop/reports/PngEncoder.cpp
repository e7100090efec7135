/*
 * Encodes a picture as PNG in memory by giving SDL_image a stream whose callbacks write into a
 * string. The string lives in Encode's own frame and the stream only points to it, so the stream
 * must be closed before Encode returns. Every failure gives an empty string.
 */
#include "platform/desktop/reports/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace Zorva {

namespace {

// An SDL stream that appends to a string.
struct Sink {
    std::string Bytes;
    Sint64 Position = 0;
};

Sink& SinkOf(SDL_RWops* stream) {
    return *static_cast<Sink*>(stream->hidden.unknown.data1);
}

Sint64 SizeOf(SDL_RWops* stream) {
    return Sint64(SinkOf(stream).Bytes.size());
}

Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    Sink& sink = SinkOf(stream);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? sink.Position
                                          : Sint64(sink.Bytes.size());
    Sint64 next = base + offset;
    if (next < 0)
        return -1;
    // May lie beyond the end; the next Write fills the gap with zeros.
    sink.Position = next;
    return next;
}

// The stream is write-only, so reading reports nothing read.
size_t Read(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Sink& sink = SinkOf(stream);
    const size_t bytes = size * count;
    const size_t at = size_t(sink.Position);
    // Grows only when needed, so writing after a seek back overwrites: 4 bytes at position 8 of 10
    // make 12.
    if (sink.Bytes.size() < at + bytes)
        sink.Bytes.resize(at + bytes);
    std::memcpy(sink.Bytes.data() + at, data, bytes);
    sink.Position += Sint64(bytes);
    return count;
}

// Frees the stream alone; the Sink stays with Encode, which still needs its bytes.
int Close(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

std::string PngEncoder::Encode(const Picture& picture) {
    // The surface reads 4 bytes for each pixel straight from this buffer, so a size mismatch is
    // refused first.
    if (picture.Width() <= 0 || picture.Height() <= 0 ||
        picture.Pixels().size() != size_t(picture.Width()) * size_t(picture.Height()) * 4)
        return {};
    // The surface only lends the picture's pixels.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.Pixels().data()), picture.Width(),
                                           picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return {};
    Sink sink;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        SDL_FreeSurface(surface);
        return {};
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = SizeOf;
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->hidden.unknown.data1 = &sink;
    // The 1 makes SDL_image close the stream, which is why it is not freed here.
    const bool ok = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    return ok ? std::move(sink.Bytes) : std::string();
}

} // namespace Zorva
