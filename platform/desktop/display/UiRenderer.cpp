/*
 * Draws the UI elements of the canvases and, where it can, repaints only the rectangles that
 * differ from the previous frame. DrawFrame runs the steps in a fixed order: Collect lists the
 * elements, with Measure working out the pixels of the changed ones, FindDamage compares the list
 * with _shown, DrawRegion repaints each damaged rectangle, and Remember stores the list for the
 * next frame. Measuring and drawing derive positions in the same way, so the recorded extents
 * match what is painted.
 */
#include "platform/desktop/display/UiRenderer.h"

#include "platform/desktop/display/FontCache.h"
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
#include <functional>
#include <string>

namespace Zorva {

namespace {

constexpr int DiscSize = 256;
// Rounded rectangles come in a few radii, each with four corners of one or two sizes.
constexpr size_t CornerSizesKept = 96;
// How often textures not drawn for a while are let go, in drawings.
constexpr std::uint64_t EvictionPeriod = 120;

Uint8 Channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A white disc with a soft one-pixel edge, for anti-aliased rounded corners.
PicturePtr MakeDisc() {
    auto disc = std::make_shared<Picture>(DiscSize, DiscSize);
    auto& px = disc->MutablePixels();
    const float r = DiscSize / 2.0f;
    for (int y = 0; y < DiscSize; ++y) {
        for (int x = 0; x < DiscSize; ++x) {
            // Distance from the pixel's centre to the disc's centre. Alpha is how far the pixel
            // lies inside the edge, held to 0..1: with r 128, a distance of 127.75 gives 0.25,
            // stored as 64.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            Uint8* p = px.data() + (size_t(y) * DiscSize + size_t(x)) * 4;
            // White even where alpha is 0, so that mixing neighbouring pixels when scaling cannot
            // darken the edge.
            p[0] = p[1] = p[2] = 255;
            p[3] = Channel(std::clamp(r - d, 0.0f, 1.0f));
        }
    }
    return disc;
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The box a rectangle covers once turned by angle degrees about its centre, holding the rectangle
// itself too, with a pixel to spare on each side for the turned edges.
PixelRect TurnedBox(float l, float t, float r, float b, float angle) {
    const float radians = angle * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const float w = r - l, h = b - t, cx = (l + r) / 2, cy = (t + b) / 2;
    // Taking the larger of the turned and the unturned size keeps the plain rectangle inside too.
    // For 100 by 20 turned by 90 degrees the turned size is 20 by 100, so both half sizes become
    // 50.
    const float hw = std::max(w, w * c + h * s) / 2, hh = std::max(h, w * s + h * c) / 2;
    int x0 = int(std::floor(cx - hw)) - 2, y0 = int(std::floor(cy - hh)) - 2;
    int x1 = int(std::ceil(cx + hw)) + 2, y1 = int(std::ceil(cy + hh)) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// The other two constructors end here with either own or fonts null, and _fonts refers to the one
// given. Members are initialised in the order the class declares them, so _ownFonts has to stay
// before _fonts, and _fonts before _texts.
UiRenderer::UiRenderer(SDL_Renderer* renderer, std::unique_ptr<FontCache> own, FontCache* fonts)
    : _renderer(renderer), _ownFonts(std::move(own)), _fonts(fonts ? *fonts : *_ownFonts),
      _texts(renderer, _fonts), _pictures(renderer), _corners(renderer, CornerSizesKept), _disc(MakeDisc()) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontCache& fonts) : UiRenderer(renderer, nullptr, &fonts) {}

UiRenderer::UiRenderer(SDL_Renderer* renderer)
    : UiRenderer(renderer, std::make_unique<FontCache>(), nullptr) {}

// Defined here, where FontCache is a complete type, because the unique_ptr needs that to delete
// it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const Viewport& viewport) {
    DrawFrame(viewport, true);
}

bool UiRenderer::DrawChanges(const Viewport& viewport) {
    return DrawFrame(viewport, false);
}

// Lists every element on each call, even if little gets drawn, because the damage comes from
// comparing the complete list with the previous one.
bool UiRenderer::DrawFrame(const Viewport& viewport, bool everything) {
    ++_frame;
    _texts.NextFrame();
    _pictures.NextFrame();
    _corners.NextFrame();
    // Old pixels can stand only if they were drawn for the same target size and layout, so the
    // first frame and a resize draw everything.
    const bool sameView = _hasDrawn && viewport.PixelWidth == _viewport.PixelWidth &&
                          viewport.PixelHeight == _viewport.PixelHeight &&
                          viewport.Layout == _viewport.Layout;
    everything = everything || !sameView;
    _viewport = viewport;
    _target = {0, 0, viewport.PixelWidth, viewport.PixelHeight};

    _items.clear();
    const std::vector<Canvas*> canvases = EventSystem::CanvasesInDrawOrder();
    const std::vector<const Canvas*> changed = TakeChangedCanvases(canvases);
    for (Canvas* canvas : canvases) {
        const bool wholly = everything || std::find(changed.begin(), changed.end(), canvas) != changed.end();
        VisitCanvas(*canvas, [&](const UiNode& node) {
            Collect(node, *canvas, wholly);
            return true;
        });
    }
    FindDamage(everything);
    for (const PixelRect& area : _damage.Rectangles())
        DrawRegion(area);
    // DrawRegion leaves its last clip set on the renderer; without lifting it, later drawing would
    // be cut to that rectangle.
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Elements outside the damage are marked as well, since their pixels on the target are already
    // current.
    for (const Item& item : _items)
        item.Element->MarkDrawn(item.Bounds);
    // Has to come after FindDamage, which reads the old entries through Item::Before.
    Remember();

    _report = {int(_damage.Rectangles().size()), _damage.Area(), _damage.IsWhole()};
    _hasDrawn = true;
    // With a period of 120 this runs in frames 120, 240 and so on. An unchanged element does not
    // ask for its texture, so the texture may go while the element is still on screen; the next
    // drawing of it makes the texture again.
    if (_frame % EvictionPeriod == 0) {
        _texts.EvictUnused();
        _pictures.EvictUnused();
        _corners.EvictUnused();
    }
    return !_damage.IsEmpty();
}

// Finds the canvases whose damage is flagged Whole, then adds those nested in them. The second
// pass waits for the first to end, so the order of the canvases does not matter.
std::vector<const Canvas*> UiRenderer::TakeChangedCanvases(const std::vector<Canvas*>& canvases) {
    std::vector<const Canvas*> changed;
    for (Canvas* canvas : canvases) {
        if (canvas->TakeDamage().Whole)
            changed.push_back(canvas);
    }
    // A canvas inside one that changed as a whole (a fade above it) changed too.
    for (Canvas* canvas : canvases) {
        // The walk goes all the way up, so an unchanged canvas in between does not hide a changed
        // one further out. A canvas can enter the list twice, which does no harm to a list that is
        // only searched.
        for (const GameObject* o = canvas->Owner().Parent(); o; o = o->Parent()) {
            auto* outer = o->GetComponent<Canvas>();
            if (outer && std::find(changed.begin(), changed.end(), outer) != changed.end()) {
                changed.push_back(canvas);
                break;
            }
        }
    }
    return changed;
}

// Turns the node's mask into whole pixels within the target, rounding outwards so that partly
// covered pixels stay drawable: edges at 10.4 and 20.2 become 10 and 21.
PixelRect UiRenderer::PixelClip(const UiNode& node) const {
    // A width this large counts as no mask, which also keeps huge values out of the casts to int
    // below.
    if (node.Clip.width > 1e8f)
        return _target;
    float l, t, r, b;
    _viewport.ToPixels(node.Clip, l, t, r, b);
    int x0 = int(std::floor(l)), y0 = int(std::floor(t));
    PixelRect clip{x0, y0, int(std::ceil(r)) - x0, int(std::ceil(b)) - y0};
    return clip.Intersection(_target);
}

// Adds an item for each enabled Graphic of the node, in component order. Before points into
// _shown, whose nodes keep their address, and entries are erased only at the end of Remember.
void UiRenderer::Collect(const UiNode& node, const Canvas& canvas, bool canvasChanged) {
    for (auto& component : node.Object->Components()) {
        if (!component->IsActiveAndEnabled())
            continue;
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic)
            continue;
        Item item;
        item.Element = graphic;
        item.Owner = &canvas;
        item.Bounds = node.Bounds;
        item.Clip = PixelClip(node);
        item.Angle = node.Object->Transform().LocalRotation();
        auto before = _shown.find(graphic);
        item.Before = before == _shown.end() ? nullptr : &before->second;
        // Unchanged, in the same place: drawn as before, where it was.
        item.IsChanged = !item.Before || canvasChanged || graphic->IsDirty() ||
                         item.Before->Owner != &canvas || item.Before->Bounds != item.Bounds ||
                         item.Before->Clip != item.Clip || item.Before->Angle != item.Angle;
        if (item.IsChanged) {
            Measure(item);
        } else {
            // These follow from the values just compared, so the stored results still hold, and a
            // text is spared a texture lookup. A new viewport arrives as canvasChanged, so pixel
            // positions from an old one are not reused.
            item.Extent = item.Before->Extent;
            item.Caret = item.Before->Caret;
            item.Look = item.Before->Look;
            item.Covers = item.Before->Covers;
        }
        _items.push_back(item);
    }
}

// Gathers the pixels to paint again. A changed element adds its old extent as well as its new one,
// because the place it left has to be repainted with what lies beneath.
void UiRenderer::FindDamage(bool everything) {
    _damage.Reset(_target);
    if (everything) {
        // The entries are not stamped on this path; Remember stamps those still shown and drops
        // the rest.
        _damage.AddWhole();
        return;
    }
    size_t latest = 0;
    bool anyBefore = false;
    for (const Item& item : _items) {
        Shown* before = item.Before;
        if (!before) {
            _damage.Add(item.Extent); // new
            continue;
        }
        // Marks the entry as still present, so that the loop at the end can tell which elements
        // are gone.
        before->Frame = _frame;
        // Drawn now after an element it was drawn before: where the two overlap, the order changed.
        const bool reordered = anyBefore && before->Order < latest;
        latest = std::max(latest, before->Order);
        anyBefore = true;
        if (reordered || (item.IsChanged && !IsOnlyCaretChanged(item))) {
            _damage.Add(before->Extent);
            _damage.Add(item.Extent);
        } else if (item.IsChanged && before->Caret != item.Caret) {
            _damage.Add(before->Caret); // a caret blinked or moved; the words stay as they are
            _damage.Add(item.Caret);
        }
    }
    for (const auto& [graphic, shown] : _shown) {
        if (shown.Frame != _frame)
            _damage.Add(shown.Extent); // gone
    }
}

void UiRenderer::Remember() {
    for (size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        // Inserting may rehash the map, but the nodes stay where they are, so the Before pointers
        // of later items remain valid.
        Shown& shown = item.Before ? *item.Before : _shown[item.Element];
        // The values are positional and must follow the order of the fields in Shown.
        shown = {item.Owner, item.Bounds, item.Clip,  item.Extent, item.Caret,
                 item.Look,  item.Covers, item.Angle, i,           _frame};
    }
    // Drops what this frame did not list. A key may point to an element that no longer exists,
    // which is why keys are compared but not followed.
    std::erase_if(_shown, [this](const auto& entry) { return entry.second.Frame != _frame; });
}

void UiRenderer::SetClip(const PixelRect& clip) {
    SDL_Rect rect = ToSdl(clip);
    SDL_RenderSetClipRect(_renderer, &rect);
}

void UiRenderer::DrawRegion(const PixelRect& area) {
    // What lies under the last element that hides all of the area does not show: drawing starts there.
    size_t first = 0;
    bool hidden = false;
    // Searches from the top down, with i one past the element tested so that the unsigned counter
    // can stop at 0. If item 6 covers the area, items 0 to 5 and the background are skipped.
    for (size_t i = _items.size(); i > 0 && !hidden; --i) {
        if (_items[i - 1].Covers && _items[i - 1].Extent.Contains(area)) {
            first = i - 1;
            hidden = true;
        }
    }
    SetClip(area);
    if (!hidden) {
        // The background replaces the old pixels instead of mixing with them; otherwise
        // translucent elements would build up over their own earlier drawing.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Channel(Background.r), Channel(Background.g), Channel(Background.b),
                               255);
        SDL_Rect all = ToSdl(area);
        SDL_RenderFillRect(_renderer, &all);
    }
    for (size_t i = first; i < _items.size(); ++i) {
        const Item& item = _items[i];
        if (!item.Extent.Intersects(area))
            continue;
        // Limiting each element to the area matters as much as its mask does: blending it a second
        // time outside the area would alter pixels that are meant to stand.
        PixelRect clip = area.Intersection(item.Clip);
        if (clip.IsEmpty())
            continue;
        SetClip(clip);
        DrawItem(item);
    }
}

void UiRenderer::DrawItem(const Item& item) {
    if (auto* image = dynamic_cast<const Image*>(item.Element))
        DrawImage(*image, item);
    else if (auto* text = dynamic_cast<const Text*>(item.Element))
        DrawText(*text, item);
}

// Works out what the item will cover without drawing it. The rounding must match that of
// FillRoundedRect and DrawImage, because an extent smaller than the drawing would leave stale
// pixels behind.
void UiRenderer::Measure(Item& item) {
    PixelRect extent;
    item.Caret = {};
    item.Look = 0;
    item.Covers = false;
    if (auto* image = dynamic_cast<const Image*>(item.Element); image && image->EffectiveColor().a > 0) {
        const bool solid = Channel(image->EffectiveColor().a) == 255;
        float l, t, r, b;
        if (!image->GetSprite()) {
            _viewport.ToPixels(item.Bounds, l, t, r, b);
            int x0 = int(std::lround(l)), y0 = int(std::lround(t));
            extent = {x0, y0, int(std::lround(r)) - x0, int(std::lround(b)) - y0};
            // Rounded corners let what is beneath show through, so only a square fill covers. A
            // radius that rounds to 0 pixels counts as square, just as FillRoundedRect draws it.
            item.Covers = solid && std::lround(image->GetCornerRadius() * _viewport.Scale()) <= 0;
        } else {
            _viewport.ToPixels(image->PictureRect(item.Bounds), l, t, r, b);
            extent = item.Angle == 0 ? PixelRect{int(l), int(t), int(r - l), int(b - t)}
                                     : TurnedBox(l, t, r, b, item.Angle);
            item.Covers = solid && item.Angle == 0 && _pictures.IsOpaque(image->GetSprite());
        }
    } else if (auto* text = dynamic_cast<const Text*>(item.Element)) {
        TextPlacement placed = PlaceText(*text, item.Bounds);
        const bool inked = placed.Texture && placed.Ink.a > 0;
        if (inked)
            extent = placed.Glyphs;
        item.Caret = placed.Caret.Intersection(item.Clip);
        // The words drawn and where, in which ink: what stays the same while only the caret blinks.
        std::size_t look = std::hash<std::string>{}(text->GetText());
        // Multiplying before each xor makes the position of a value count, so the same numbers in
        // another order mix differently.
        for (int part : {int(text->GetFamily()), int(text->GetWeight()), placed.PixelSize, placed.WrapWidth,
                         placed.Glyphs.x, placed.Glyphs.y, placed.Glyphs.w, placed.Glyphs.h, inked ? 1 : 0,
                         int(Channel(placed.Ink.r)), int(Channel(placed.Ink.g)), int(Channel(placed.Ink.b)),
                         int(Channel(placed.Ink.a))})
            look = look * 1000003u ^ std::size_t(part);
        item.Look = look | 1; // never 0
        extent = extent.Union(placed.Caret);
    }
    item.Extent = extent.Intersection(item.Clip);
}

// Bounds need no comparison, since Look already includes where the glyphs go. A text marked dirty
// with nothing visibly different also passes, and FindDamage then adds nothing if the caret is the
// same.
bool UiRenderer::IsOnlyCaretChanged(const Item& item) const {
    const Shown* before = item.Before;
    return before && item.Look != 0 && before->Look == item.Look && before->Owner == item.Owner &&
           before->Clip == item.Clip && before->Angle == item.Angle;
}

void UiRenderer::FillRoundedRect(float left, float top, float right, float bottom, float radius,
                                 const Color& color) {
    // Rounding the edges instead of the size lets neighbours meet without gap or overlap: 10.4 to
    // 20.6 and 20.6 to 30.2 become 10 to 21 and 21 to 30.
    int x0 = int(std::lround(left)), x1 = int(std::lround(right));
    int y0 = int(std::lround(top)), y1 = int(std::lround(bottom));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0)
        return;
    // At most half the shorter side, so opposite corners cannot overlap: 40 by 21 with radius 30
    // gives 10.
    int r = std::clamp(int(std::lround(radius)), 0, std::min(w, h) / 2);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    // Opaque fills need no blending, which is most of the cost of large panels.
    SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (r == 0) {
        SDL_Rect all{x0, y0, w, h};
        SDL_RenderFillRect(_renderer, &all);
        return;
    }
    // A fully round end of odd size would leave a one-pixel straight strip between its corners:
    // the far corners take that pixel instead.
    int cl = r, cr = w - 2 * r == 1 ? r + 1 : r;
    int ct = r, cb = h - 2 * r == 1 ? r + 1 : r;
    // Body in three parts that do not overlap, then the four corners from quarters of the disc.
    SDL_Rect middle{x0 + cl, y0, w - cl - cr, h};
    SDL_Rect leftStrip{x0, y0 + ct, cl, h - ct - cb};
    SDL_Rect rightStrip{x1 - cr, y0 + ct, cr, h - ct - cb};
    // A fully round shape has no body between its corners: an empty strip would still draw a line.
    for (const SDL_Rect* part : {&middle, &leftStrip, &rightStrip}) {
        if (part->w > 0 && part->h > 0)
            SDL_RenderFillRect(_renderer, part);
    }
    const int half = DiscSize / 2;
    const PixelRect quarter[4] = {
        {0, 0, half, half}, {half, 0, half, half}, {0, half, half, half}, {half, half, half, half}};
    const SDL_Rect corner[4] = {
        {x0, y0, cl, ct}, {x1 - cr, y0, cr, ct}, {x0, y1 - cb, cl, cb}, {x1 - cr, y1 - cb, cr, cb}};
    for (int i = 0; i < 4; ++i) {
        SDL_Texture* texture = _corners.Get(_disc, quarter[i], corner[i].w, corner[i].h);
        if (!texture)
            continue;
        // The texture may serve shapes of other colours too, so its tint is set before each copy.
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
        SDL_RenderCopy(_renderer, texture, nullptr, &corner[i]);
    }
}

void UiRenderer::DrawImage(const Image& image, const Item& item) {
    Color color = image.EffectiveColor();
    if (color.a <= 0)
        return;
    float l, t, r, b;
    const PicturePtr& sprite = image.GetSprite();
    if (!sprite) {
        _viewport.ToPixels(item.Bounds, l, t, r, b);
        FillRoundedRect(l, t, r, b, image.GetCornerRadius() * _viewport.Scale(), color);
        return;
    }
    _viewport.ToPixels(image.PictureRect(item.Bounds), l, t, r, b);
    if (item.Angle == 0) {
        // At the size it is drawn, copied pixel for pixel; an opaque picture needs no blending.
        SDL_Rect to{int(l), int(t), int(r - l), int(b - t)};
        SDL_Texture* texture = _pictures.Get(sprite, {}, to.w, to.h);
        if (!texture)
            return;
        const bool opaque = _pictures.IsOpaque(sprite) && Channel(color.a) == 255;
        // Set either way on each use, because the texture is kept and its last drawing may have
        // left the other mode.
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
        SDL_RenderCopy(_renderer, texture, nullptr, &to);
        return;
    }
    // Turned: the renderer scales and turns the picture as it is.
    SDL_Texture* texture = _pictures.Get(sprite, {}, sprite->Width(), sprite->Height());
    if (!texture)
        return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_FRect to{l, t, r - l, b - t};
    // SDL turns clockwise for positive degrees, so the minus makes a positive Angle turn the other
    // way. The null centre means the middle of the rectangle, as TurnedBox assumes.
    SDL_RenderCopyExF(_renderer, texture, nullptr, &to, -item.Angle, nullptr, SDL_FLIP_NONE);
}

// Measure and DrawText both take their positions from here, so the recorded extent and the drawn
// pixels agree.
UiRenderer::TextPlacement UiRenderer::PlaceText(const Text& text, const Rect& bounds) {
    TextPlacement placed;
    placed.Ink = text.EffectiveColor();
    float l, t, r, b;
    _viewport.ToPixels(bounds, l, t, r, b);
    const int pixelSize = int(std::lround(text.GetFontSize() * _viewport.Scale()));
    // 0 asks for a single line, so a wrapping box narrower than a pixel gets 1 to keep wrapping
    // on.
    const int wrapWidth = text.Wraps() ? std::max(1, int(r - l)) : 0;
    placed.PixelSize = pixelSize;
    placed.WrapWidth = wrapWidth;
    placed.Texture = _texts.Get(text.GetText(), text.GetFamily(), text.GetWeight(), pixelSize, wrapWidth);
    int w = placed.Texture ? placed.Texture->Width : 0;
    const int lineHeight =
        placed.Texture ? 0 : _fonts.LineHeight(text.GetFamily(), text.GetWeight(), pixelSize);
    // With no texture, as for an empty text, the line height or else the pixel size stands in, so
    // the caret of an empty field still has a height.
    int h = placed.Texture ? placed.Texture->Height : lineHeight > 0 ? lineHeight : pixelSize;
    // Alignments count row by row in threes: 5 gives column 2 and row 1, right-aligned and
    // vertically centred.
    int column = int(text.GetAlignment()) % 3, row = int(text.GetAlignment()) / 3;
    float x = column == 0 ? l : column == 1 ? (l + r - w) / 2 : r - w;
    float y = row == 0 ? t : row == 1 ? (t + b - h) / 2 : b - h;
    // Whole pixel positions let the glyphs be copied one to one.
    x = std::round(x);
    y = std::round(y);
    placed.Glyphs = {int(x), int(y), w, h};
    if (text.IsCaretVisible()) {
        int caretWidth = std::max(2, pixelSize / 14);
        // After the last character; in an empty field just before where text starts, clear of the
        // placeholder.
        int caretX = placed.Texture ? int(x) + w + 2 : int(x) - caretWidth - 4;
        // Three quarters of the height, centred: for h 40 the caret starts 5 pixels down and is 30
        // high.
        placed.Caret = {caretX, int(y) + h / 8, caretWidth, h * 3 / 4};
    }
    return placed;
}

void UiRenderer::DrawText(const Text& text, const Item& item) {
    TextPlacement placed = PlaceText(text, item.Bounds);
    const Color& ink = placed.Ink;
    if (placed.Texture && ink.a > 0) {
        SDL_SetTextureColorMod(placed.Texture->Texture, Channel(ink.r), Channel(ink.g), Channel(ink.b));
        SDL_SetTextureAlphaMod(placed.Texture->Texture, Channel(ink.a));
        SDL_Rect to = ToSdl(placed.Glyphs);
        SDL_RenderCopy(_renderer, placed.Texture->Texture, nullptr, &to);
    }
    if (!placed.Caret.IsEmpty()) {
        // The caret is opaque even when the ink is translucent, so it simply replaces the pixels
        // beneath.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Channel(ink.r), Channel(ink.g), Channel(ink.b), 255);
        SDL_Rect caret = ToSdl(placed.Caret);
        SDL_RenderFillRect(_renderer, &caret);
    }
}

} // namespace Zorva
