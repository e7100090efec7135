/*
 * Draws one UI state in two ways, by updating a kept surface and by drawing everything anew, and
 * compares the results pixel by pixel. DrawChanges brings the kept surface up to date; Differences
 * fills the other and returns an empty string when they match. Both surfaces share one size and
 * pixel format, so whole 32-bit pixels can be compared. After a change DrawChanges must run first,
 * or Differences compares an older frame with the new state.
 */
#include "tests/desktop_display/FramePair.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace Zorva::Testing {

FramePair::FramePair(int width, int height) {
    _view.PixelWidth = width;
    _view.PixelHeight = height;
    _keptSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    _wholeSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    _keptRenderer = SDL_CreateSoftwareRenderer(_keptSurface);
    _wholeRenderer = SDL_CreateSoftwareRenderer(_wholeSurface);
    _kept = std::make_unique<UiRenderer>(_keptRenderer);
}

FramePair::~FramePair() {
    // The UiRenderer goes before the SDL renderer it draws with, and the renderers before the
    // surfaces they draw into.
    _kept.reset();
    SDL_DestroyRenderer(_keptRenderer);
    SDL_DestroyRenderer(_wholeRenderer);
    SDL_FreeSurface(_keptSurface);
    SDL_FreeSurface(_wholeSurface);
}

bool FramePair::DrawChanges() {
    bool drew = _kept->DrawChanges(_view);
    // SDL may queue drawing commands; presenting carries them out, so the surface's pixels can be
    // read.
    SDL_RenderPresent(_keptRenderer);
    return drew;
}

std::string FramePair::Differences() {
    {
        // Made anew each time, so it has no earlier frame to rely on.
        UiRenderer whole(_wholeRenderer);
        whole.Draw(_view);
        SDL_RenderPresent(_wholeRenderer);
    }
    // The bounds start inside out, so the first differing pixel sets all four.
    int count = 0, left = _view.PixelWidth, top = _view.PixelHeight, right = -1, bottom = -1;
    for (int y = 0; y < _view.PixelHeight; ++y) {
        auto* a = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(_keptSurface->pixels) + y * _keptSurface->pitch);
        auto* b = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(_wholeSurface->pixels) + y * _wholeSurface->pitch);
        for (int x = 0; x < _view.PixelWidth; ++x) {
            if (a[x] != b[x]) {
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (count == 0)
        return {};
    // Both pictures, to look at.
    auto folder = std::filesystem::temp_directory_path() / "zorva-frame-pair";
    std::filesystem::create_directories(folder);
    IMG_SavePNG(_keptSurface, (folder / "kept.png").string().c_str());
    IMG_SavePNG(_wholeSurface, (folder / "whole.png").string().c_str());
    return std::to_string(count) + " pixels differ, within x " + std::to_string(left) + ".." +
           std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom) + " (see " +
           folder.string() + ")";
}

} // namespace Zorva::Testing
