/*
 * Draws a surface pixel by pixel and encodes it into a string, without touching the disk. MakePng
 * and MakeJpeg each hand a new surface to Encode, which frees it once it is written.
 */
#include "tests/desktop_image/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Zorva::Testing {

namespace {

SDL_Surface* MakeSurface(int width, int height, PictureKind kind) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The fixed seed gives the same noise on every run.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        // Rows lie pitch bytes apart, which may be more than width * 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = row + x * 4;
            std::uint8_t rgba[4] = {0, 200, 0, 255};
            if (x == 0 && y == 0)
                std::memcpy(rgba, "\xFF\x00\x00\xFF", 4);
            else if (x == width - 1 && y == height - 1)
                std::memcpy(rgba, "\x00\x00\xFF\xFF", 4);
            // Noise replaces the colours of the corner pixels too, but leaves alpha at 255.
            if (kind == PictureKind::Noisy) {
                for (int c = 0; c < 3; ++c) {
                    noise = noise * 1103515245u + 12345u;
                    rgba[c] = std::uint8_t(noise >> 16);
                }
            }
            std::memcpy(p, rgba, 4);
        }
    }
    return surface;
}

template <class Save>
std::string Encode(SDL_Surface* surface, Save save) {
    // The memory stream cannot grow, so the buffer is generous: twice the raw pixels plus 64 KiB,
    // which makes 168 + 65536 bytes for a 7 x 3 picture.
    std::vector<char> buffer(std::size_t(surface->w) * surface->h * 8 + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    save(surface, out);
    // The write position is the file's length and has to be read before the stream is closed.
    auto size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(buffer.data(), std::size_t(size));
}

} // namespace

std::string MakePng(int width, int height, PictureKind kind) {
    return Encode(MakeSurface(width, height, kind),
                  [](SDL_Surface* s, SDL_RWops* out) { IMG_SavePNG_RW(s, out, 0); });
}

std::string MakeJpeg(int width, int height) {
    return Encode(MakeSurface(width, height, PictureKind::Plain),
                  [](SDL_Surface* s, SDL_RWops* out) { IMG_SaveJPG_RW(s, out, 0, 90); });
}

} // namespace Zorva::Testing
