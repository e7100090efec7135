#pragma once

#include "platform/ui/Font.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Zorva {

class FontCache;

// Texts drawn into textures (white, to be tinted), one a font, pixel size, wrapping width and text,
// kept while they are drawn.
class TextTextures {
public:
    struct Drawn {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
        std::uint64_t LastUsed = 0;
    };

    TextTextures(SDL_Renderer* renderer, FontCache& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Null for an empty text, or when no font opens. wrapWidth 0: one line.
    const Drawn* Get(const std::string& text, FontFamily family, FontWeight weight, int pixelSize,
                     int wrapWidth);

    void NextFrame() { ++_frame; }
    // Textures not drawn for a few seconds go; they are made again when needed.
    void EvictUnused();

private:
    SDL_Renderer* _renderer;
    FontCache& _fonts;
    std::unordered_map<std::string, Drawn> _texts;
    std::uint64_t _frame = 0;
};

} // namespace Zorva
