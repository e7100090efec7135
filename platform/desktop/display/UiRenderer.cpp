#include "platform/desktop/display/UiRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorva {

namespace {

constexpr int CircleSize = 256;

Uint8 Channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A white disc with a soft one-pixel edge, for anti-aliased rounded corners.
SDL_Texture* MakeCircleTexture(SDL_Renderer* renderer) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, CircleSize, CircleSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    const float r = CircleSize / 2.0f;
    for (int y = 0; y < CircleSize; ++y) {
        for (int x = 0; x < CircleSize; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = std::clamp(r - d, 0.0f, 1.0f);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Channel(a);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _circle = MakeCircleTexture(_renderer);
}

UiRenderer::~UiRenderer() {
    for (auto& [key, t] : _texts)
        SDL_DestroyTexture(t.Texture);
    for (auto& [key, t] : _pictures)
        SDL_DestroyTexture(t.Texture);
    if (_circle)
        SDL_DestroyTexture(_circle);
}

void UiRenderer::Draw(const Viewport& viewport) {
    ++_frame;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Channel(Background.r), Channel(Background.g), Channel(Background.b),
                           255);
    SDL_RenderClear(_renderer);
    for (Canvas* canvas : EventSystem::CanvasesInDrawOrder()) {
        VisitCanvas(*canvas, [&](const UiNode& node) {
            DrawNode(node, viewport);
            return true;
        });
        // Everything is drawn again: what changed where matters to no one yet.
        canvas->TakeDamage();
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_frame % 120 == 0)
        EvictUnused();
}

void UiRenderer::SetClip(const UiNode& node, const Viewport& viewport) {
    if (node.Clip.width > 1e8f) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    float l, t, r, b;
    viewport.ToPixels(node.Clip, l, t, r, b);
    SDL_Rect clip{int(std::floor(l)), int(std::floor(t)), int(std::ceil(r) - std::floor(l)),
                  int(std::ceil(b) - std::floor(t))};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void UiRenderer::DrawNode(const UiNode& node, const Viewport& viewport) {
    for (auto& c : node.Object->Components()) {
        if (!c->IsActiveAndEnabled())
            continue;
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic)
            continue;
        SetClip(node, viewport);
        if (auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, node, viewport);
        else if (auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, node, viewport);
        graphic->MarkDrawn(node.Bounds);
    }
}

void UiRenderer::FillRoundedRect(float left, float top, float right, float bottom, float radius,
                                 const Color& color) {
    int x0 = int(std::lround(left)), x1 = int(std::lround(right));
    int y0 = int(std::lround(top)), y1 = int(std::lround(bottom));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0)
        return;
    int r = std::clamp(int(std::lround(radius)), 0, std::min(w, h) / 2);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    // Opaque fills need no blending, which is most of the cost of large panels.
    SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (r == 0 || !_circle) {
        SDL_Rect all{x0, y0, w, h};
        SDL_RenderFillRect(_renderer, &all);
        return;
    }
    // A fully round end of odd size would leave a one-pixel straight strip between its corners:
    // the far corners take that pixel instead.
    int cl = r, cr = w - 2 * r == 1 ? r + 1 : r;
    int ct = r, cb = h - 2 * r == 1 ? r + 1 : r;
    // Body in three parts that do not overlap, then the four corners from the disc texture.
    SDL_Rect middle{x0 + cl, y0, w - cl - cr, h};
    SDL_Rect leftStrip{x0, y0 + ct, cl, h - ct - cb};
    SDL_Rect rightStrip{x1 - cr, y0 + ct, cr, h - ct - cb};
    // A fully round shape has no body between its corners: an empty strip would still draw a line.
    for (const SDL_Rect* part : {&middle, &leftStrip, &rightStrip}) {
        if (part->w > 0 && part->h > 0)
            SDL_RenderFillRect(_renderer, part);
    }
    SDL_SetTextureColorMod(_circle, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(_circle, Channel(color.a));
    const int half = CircleSize / 2;
    SDL_Rect src[4] = {
        {0, 0, half, half}, {half, 0, half, half}, {0, half, half, half}, {half, half, half, half}};
    SDL_Rect dst[4] = {
        {x0, y0, cl, ct}, {x1 - cr, y0, cr, ct}, {x0, y1 - cb, cl, cb}, {x1 - cr, y1 - cb, cr, cb}};
    for (int i = 0; i < 4; ++i)
        SDL_RenderCopy(_renderer, _circle, &src[i], &dst[i]);
}

void UiRenderer::DrawImage(const Image& image, const UiNode& node, const Viewport& viewport) {
    Color color = image.EffectiveColor();
    if (color.a <= 0)
        return;
    if (!image.GetSprite()) {
        float l, t, r, b;
        viewport.ToPixels(node.Bounds, l, t, r, b);
        FillRoundedRect(l, t, r, b, image.GetCornerRadius() * viewport.Scale(), color);
        return;
    }
    SDL_Texture* texture = TextureForPicture(image.GetSprite());
    if (!texture)
        return;
    float l, t, r, b;
    viewport.ToPixels(image.PictureRect(node.Bounds), l, t, r, b);
    SDL_FRect dst{l, t, r - l, b - t};
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    float angle = -image.Owner().Transform().LocalRotation();
    SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void UiRenderer::DrawText(const Text& text, const UiNode& node, const Viewport& viewport) {
    Color color = text.EffectiveColor();
    float l, t, r, b;
    viewport.ToPixels(node.Bounds, l, t, r, b);
    int pixelSize = int(std::lround(text.GetFontSize() * viewport.Scale()));
    int wrapWidth = text.Wraps() ? std::max(1, int(r - l)) : 0;
    const TextTexture* tex = text.GetText().empty() ? nullptr : TextureForText(text, pixelSize, wrapWidth);
    int w = tex ? tex->Width : 0;
    TTF_Font* font = tex ? nullptr : _fonts.Get(text.GetFamily(), text.GetWeight(), pixelSize);
    int h = tex ? tex->Height : font ? TTF_FontHeight(font) : pixelSize;
    int column = int(text.GetAlignment()) % 3, row = int(text.GetAlignment()) / 3;
    float x = column == 0 ? l : column == 1 ? (l + r - w) / 2 : r - w;
    float y = row == 0 ? t : row == 1 ? (t + b - h) / 2 : b - h;
    x = std::round(x);
    y = std::round(y);
    if (tex && color.a > 0) {
        SDL_SetTextureColorMod(tex->Texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(tex->Texture, Channel(color.a));
        SDL_Rect dst{int(x), int(y), w, h};
        SDL_RenderCopy(_renderer, tex->Texture, nullptr, &dst);
    }
    if (text.IsCaretVisible()) {
        int caretWidth = std::max(2, pixelSize / 14);
        // After the last character; in an empty field just before where text starts, clear of the
        // placeholder.
        int caretX = tex ? int(x) + w + 2 : int(x) - caretWidth - 4;
        SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), 255);
        SDL_Rect caret{caretX, int(y) + h / 8, caretWidth, h * 3 / 4};
        SDL_RenderFillRect(_renderer, &caret);
    }
}

const UiRenderer::TextTexture* UiRenderer::TextureForText(const Text& text, int pixelSize, int wrapWidth) {
    std::string key = std::to_string(int(text.GetFamily())) + ":" + std::to_string(int(text.GetWeight())) +
                      ":" + std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) + ":" +
                      text.GetText();
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.LastUsed = _frame;
        return &it->second;
    }
    TTF_Font* font = _fonts.Get(text.GetFamily(), text.GetWeight(), pixelSize);
    if (!font)
        return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface =
        wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.GetText().c_str(), white, Uint32(wrapWidth))
                      : TTF_RenderUTF8_Blended(font, text.GetText().c_str(), white);
    if (!surface)
        return nullptr;
    TextTexture entry;
    entry.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.Width = surface->w;
    entry.Height = surface->h;
    entry.LastUsed = _frame;
    SDL_FreeSurface(surface);
    if (!entry.Texture)
        return nullptr;
    SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
    return &(_texts[key] = entry);
}

SDL_Texture* UiRenderer::TextureForPicture(const PicturePtr& picture) {
    auto it = _pictures.find(picture.get());
    if (it != _pictures.end() && !it->second.Source.expired()) {
        it->second.LastUsed = _frame;
        return it->second.Texture;
    }
    if (it != _pictures.end()) { // an old picture at the same address
        SDL_DestroyTexture(it->second.Texture);
        _pictures.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture->Width(), picture->Height());
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, picture->Pixels().data(), picture->Width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _pictures[picture.get()] = PictureTexture{picture, texture, _frame};
    return texture;
}

void UiRenderer::EvictUnused() {
    // Textures not drawn for a few seconds go; they are made again when needed.
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.LastUsed > 300) {
            SDL_DestroyTexture(it->second.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (it->second.Source.expired() || _frame - it->second.LastUsed > 300) {
            SDL_DestroyTexture(it->second.Texture);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Zorva
