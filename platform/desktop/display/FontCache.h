#pragma once

#include "platform/ui/Font.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Zorva {

// Opens the UI fonts (Inter, falling back to DejaVu Sans) and the icon font at pixel sizes.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at that size, until the next Get (which may size the same font again). Null only
    // when no font file could be opened at all (logged once).
    TTF_Font* Get(FontFamily family, FontWeight weight, int pixelSize);

    // The height of a line at that size, 0 without a font; kept, so that asking sizes no font again.
    int LineHeight(FontFamily family, FontWeight weight, int pixelSize);

    static std::string FontPath(FontFamily family, FontWeight weight);

private:
    struct Open {
        TTF_Font* Font = nullptr;
        int PixelSize = 0;
    };
    std::map<std::pair<int, int>, std::string> _paths; // by family and weight
    std::map<std::string, Open> _fonts;                // by file
    std::map<std::tuple<int, int, int>, int> _lineHeights;
    bool _reportedMissing = false;
};

} // namespace Zorva
