/*
 * Sizes a text from a cache first and from SDL_ttf on a miss. Without a wrap width it asks the
 * font for the text's width; with one it renders the text and takes the surface's size. The
 * estimate used when no font opens returns before the cache is touched, so it is never stored.
 */
#include "platform/desktop/display/FontTextMeasurer.h"

#include "platform/desktop/display/FontCache.h"

#include <SDL_ttf.h>
#include <cmath>

namespace Zorva {

namespace {

// Measurements kept; past that the cache starts again (texts change rarely).
constexpr size_t MaximumKept = 2048;

} // namespace

Vector2 FontTextMeasurer::Measure(std::string_view text, FontFamily family, FontWeight weight, float size,
                                  float maxWidth) const {
    if (text.empty())
        return {0, 0};
    const int pixelSize = std::max(1, int(std::lround(size)));
    // 0 stands for no wrapping, so a limit of 0.5 becomes 1 rather than truncating to 0 and
    // turning wrapping off.
    const int wrapWidth = maxWidth > 0 ? std::max(1, int(maxWidth)) : 0;
    TTF_Font* font = _fonts.Get(family, weight, pixelSize);
    if (!font)
        return _estimate.Measure(text, family, weight, size, maxWidth);
    std::string key = std::to_string(int(family)) + ":" + std::to_string(int(weight)) + ":" +
                      std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) + ":";
    // The text goes last, so colons inside it cannot be mistaken for the separators of the numeric
    // fields.
    key.append(text);
    if (auto it = _measured.find(key); it != _measured.end())
        return it->second;
    Vector2 measured;
    std::string copy(text);
    if (wrapWidth == 0) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0)
            measured = {float(w), float(TTF_FontHeight(font))};
    } else {
        // Lines break where drawing breaks them: the size of the drawn text is the answer.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                                            Uint32(wrapWidth));
        if (drawn) {
            measured = {float(drawn->w), float(drawn->h)};
            SDL_FreeSurface(drawn);
        }
    }
    if (_measured.size() >= MaximumKept)
        _measured.clear();
    _measured.emplace(std::move(key), measured);
    return measured;
}

} // namespace Zorva
