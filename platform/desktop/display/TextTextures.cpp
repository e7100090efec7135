/*
 * Renders strings into white SDL textures and keeps them in a map keyed by font, size, wrapping
 * width and text, so a repeated request costs only a lookup. Each request stamps its entry with
 * the frame counter that NextFrame advances, and EvictUnused destroys the entries whose stamp has
 * fallen too far behind.
 */
#include "platform/desktop/display/TextTextures.h"

#include "platform/desktop/display/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Zorva {

namespace {

constexpr std::uint64_t FramesKept = 300;

} // namespace

TextTextures::~TextTextures() {
    for (auto& [key, drawn] : _texts)
        SDL_DestroyTexture(drawn.Texture);
}

const TextTextures::Drawn* TextTextures::Get(const std::string& text, FontFamily family, FontWeight weight,
                                             int pixelSize, int wrapWidth) {
    if (text.empty())
        return nullptr;
    // The text comes last, after numbers that each end in a colon, so colons inside it cannot make
    // two different requests share a key.
    std::string key = std::to_string(int(family)) + ":" + std::to_string(int(weight)) + ":" +
                      std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) + ":" + text;
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.LastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = _fonts.Get(family, weight, pixelSize);
    if (!font)
        return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0
                               ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface)
        return nullptr;
    Drawn drawn;
    drawn.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
    drawn.Width = surface->w;
    drawn.Height = surface->h;
    drawn.LastUsed = _frame;
    SDL_FreeSurface(surface);
    if (!drawn.Texture)
        return nullptr;
    SDL_SetTextureBlendMode(drawn.Texture, SDL_BLENDMODE_BLEND);
    // Nodes of an unordered_map do not move when it grows, so the pointer holds until the entry is
    // evicted.
    return &(_texts[std::move(key)] = drawn);
}

void TextTextures::EvictUnused() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        // An entry last used in frame 100 survives frame 400 and goes in frame 401.
        if (_frame - it->second.LastUsed > FramesKept) {
            SDL_DestroyTexture(it->second.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Zorva
