#pragma once

#include "platform/desktop/display/DamageRegion.h"
#include "platform/desktop/display/DrawReport.h"
#include "platform/desktop/display/PictureTextures.h"
#include "platform/desktop/display/PixelRect.h"
#include "platform/desktop/display/TextTextures.h"
#include "platform/desktop/display/Viewport.h"
#include "platform/engine/Math.h"
#include "platform/ui/Picture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;

namespace Zorva {

class Canvas;
class FontCache;
class Graphic;
class Image;
class Text;
struct UiNode;

// Draws the UI model of every active canvas onto an SDL renderer. It remembers where each element
// was drawn, so a later frame draws again only the rectangles where something changed: an element
// changed (Graphic::IsDirty) or moved, came or went, or its canvas changed as a whole. Every
// element is drawn so that a drawing clipped to a rectangle gives exactly the pixels of a whole
// drawing there, which is what lets the rest of the old frame stand.
class UiRenderer {
public:
    // Draws with the fonts of the cache, which must outlive it.
    UiRenderer(SDL_Renderer* renderer, FontCache& fonts);
    // Draws with fonts of its own.
    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the whole frame, whatever the target holds.
    void Draw(const Viewport& viewport);
    // Draws again where something changed since the last drawing; the target must still hold that
    // drawing. Returns whether it drew anything.
    bool DrawChanges(const Viewport& viewport);
    const DrawReport& LastDrawing() const { return _report; }
    // The rectangles the last drawing covered (the whole target when it drew everything).
    const std::vector<PixelRect>& LastRectangles() const { return _damage.Rectangles(); }

    Color Background = Color::FromHex(0x111418);

private:
    // An element as the last frame drew it.
    struct Shown {
        const Canvas* Owner = nullptr;
        Rect Bounds;
        PixelRect Clip;
        PixelRect Extent;
        PixelRect Caret;
        std::size_t Look = 0;
        bool Covers = false;
        float Angle = 0;
        size_t Order = 0;
        std::uint64_t Frame = 0; // the last frame that drew it
    };
    // An element of this frame, in drawing order.
    struct Item {
        Graphic* Element = nullptr;
        const Canvas* Owner = nullptr;
        Rect Bounds;
        PixelRect Clip;   // of the masks above it, within the target
        PixelRect Extent; // the pixels its drawing touches
        PixelRect Caret;  // of those, a text's caret
        // What a text shows but for its caret (its words, font and ink); 0 for other elements.
        std::size_t Look = 0;
        bool Covers = false; // every pixel of its extent drawn opaque, hiding what is under it
        float Angle = 0;
        Shown* Before = nullptr; // where the last frame drew it, if it did
        bool IsChanged = true;   // drawn otherwise than before
    };
    // Where a text's texture and caret go.
    struct TextPlacement {
        const TextTextures::Drawn* Texture = nullptr;
        PixelRect Glyphs;
        PixelRect Caret;
        Color Ink;
        int PixelSize = 0;
        int WrapWidth = 0;
    };

    UiRenderer(SDL_Renderer* renderer, std::unique_ptr<FontCache> own, FontCache* fonts);
    bool DrawFrame(const Viewport& viewport, bool everything);
    std::vector<const Canvas*> TakeChangedCanvases(const std::vector<Canvas*>& canvases);
    void Collect(const UiNode& node, const Canvas& canvas, bool canvasChanged);
    void FindDamage(bool everything);
    void DrawRegion(const PixelRect& area);
    void DrawItem(const Item& item);
    void Measure(Item& item);
    bool IsOnlyCaretChanged(const Item& item) const;
    PixelRect PixelClip(const UiNode& node) const;
    void DrawImage(const Image& image, const Item& item);
    void FillRoundedRect(float left, float top, float right, float bottom, float radius, const Color& color);
    TextPlacement PlaceText(const Text& text, const Rect& bounds);
    void DrawText(const Text& text, const Item& item);
    void SetClip(const PixelRect& clip);
    void Remember();

    SDL_Renderer* _renderer;
    std::unique_ptr<FontCache> _ownFonts;
    FontCache& _fonts;
    TextTextures _texts;
    PictureTextures _pictures;
    PictureTextures _corners;
    PicturePtr _disc; // a white disc with a soft edge, whose quarters are rounded corners
    Viewport _viewport;
    PixelRect _target;
    bool _hasDrawn = false;
    std::vector<Item> _items;
    std::unordered_map<const Graphic*, Shown> _shown;
    DamageRegion _damage;
    DrawReport _report;
    std::uint64_t _frame = 0;
};

} // namespace Zorva
