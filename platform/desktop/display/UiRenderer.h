#pragma once

#include "platform/desktop/display/FontCache.h"
#include "platform/desktop/display/Viewport.h"
#include "platform/ui/Picture.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Zorva {

class Image;
class Text;
struct UiNode;

// Draws the UI model of every active canvas onto an SDL renderer.
class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears the target and draws one frame: every element, which is then drawn as it is.
    void Draw(const Viewport& viewport);

    Color Background = Color::FromHex(0x111418);
    // The fonts it draws with, opened at pixel sizes.
    FontCache& Fonts() { return _fonts; }

private:
    struct TextTexture {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
        uint64_t LastUsed = 0;
    };
    struct PictureTexture {
        std::weak_ptr<const Picture> Source;
        SDL_Texture* Texture = nullptr;
        uint64_t LastUsed = 0;
    };

    void DrawNode(const UiNode& node, const Viewport& viewport);
    void DrawImage(const Image& image, const UiNode& node, const Viewport& viewport);
    void DrawText(const Text& text, const UiNode& node, const Viewport& viewport);
    void FillRoundedRect(float left, float top, float right, float bottom, float radius, const Color& color);
    const TextTexture* TextureForText(const Text& text, int pixelSize, int wrapWidth);
    SDL_Texture* TextureForPicture(const PicturePtr& picture);
    void SetClip(const UiNode& node, const Viewport& viewport);
    void EvictUnused();

    SDL_Renderer* _renderer;
    FontCache _fonts;
    SDL_Texture* _circle = nullptr;
    std::unordered_map<std::string, TextTexture> _texts;
    std::unordered_map<const Picture*, PictureTexture> _pictures;
    uint64_t _frame = 0;
};

} // namespace Zorva
