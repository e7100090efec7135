#pragma once

#include "platform/ui/Font.h"

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace Zorva {

// Opens the UI fonts (Inter, falling back to DejaVu Sans) and the icon font at pixel sizes.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null only when no font file could be opened at all (logged once).
    TTF_Font* Get(FontFamily family, FontWeight weight, int pixelSize);

    static std::string FontPath(FontFamily family, FontWeight weight);

private:
    std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;
    bool _reportedMissing = false;
};

} // namespace Zorva
