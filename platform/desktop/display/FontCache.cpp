/*
 * Finds font files and keeps one open font for each, resized on demand. Get looks up the path for
 * a family and weight in _paths, asking FontPath the first time, then opens or resizes the font
 * held for that path in _fonts. LineHeight keeps its answers and goes through Get only for a new
 * key, so its first call for a size can also resize a font that a caller still holds.
 */
#include "platform/desktop/display/FontCache.h"

#include "platform/base/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace Zorva {

namespace {

const char* InterFile(FontWeight weight) {
    switch (weight) {
    case FontWeight::Regular:
        return "Inter-Regular.otf";
    case FontWeight::Medium:
        return "Inter-Medium.otf";
    case FontWeight::SemiBold:
        return "Inter-SemiBold.otf";
    case FontWeight::Bold:
        return "Inter-Bold.otf";
    }
    return "Inter-Regular.otf";
}

} // namespace

FontCache::~FontCache() {
    for (auto& [path, open] : _fonts) {
        // SDL_ttf needs fonts closed before TTF_Quit, so the cache must be gone by then.
        if (open.Font)
            TTF_CloseFont(open.Font);
    }
}

std::string FontCache::FontPath(FontFamily family, FontWeight weight) {
    std::vector<std::string> candidates;
    if (family == FontFamily::Icons) {
        candidates = {"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"};
    } else {
        candidates = {std::string("/usr/share/fonts/opentype/inter/") + InterFile(weight)};
        bool bold = weight == FontWeight::Bold || weight == FontWeight::SemiBold;
        candidates.push_back(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (auto& path : candidates) {
        // With an error code, a path that cannot be checked counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            return path;
    }
    return {};
}

TTF_Font* FontCache::Get(FontFamily family, FontWeight weight, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    // The path is kept even when empty, so this cache does not find a font installed later.
    auto path = _paths.find({int(family), int(weight)});
    if (path == _paths.end())
        path = _paths.emplace(std::make_pair(int(family), int(weight)), FontPath(family, weight)).first;
    // One open font a file, sized for each use: every open face holds its own tables, shaping data
    // and glyph cache, so one a size would cost far more than the glyphs drawn at it.
    auto [it, isNew] = _fonts.try_emplace(path->second);
    // SemiBold and Bold share one entry when both fall back to DejaVuSans-Bold.ttf, and asking for
    // one may resize the other.
    Open& open = it->second;
    if (isNew) {
        open.Font = path->second.empty() ? nullptr : TTF_OpenFont(path->second.c_str(), pixelSize);
        open.PixelSize = pixelSize;
        if (!open.Font && !_reportedMissing) {
            _reportedMissing = true;
            Log::Error("No UI font could be opened (install fonts-inter or fonts-dejavu-core)");
        }
    }
    if (open.Font && open.PixelSize != pixelSize && TTF_SetFontSize(open.Font, pixelSize) == 0)
        open.PixelSize = pixelSize;
    // After a failed resize PixelSize still holds the old size, and the caller gets null rather
    // than a font of the wrong size.
    return open.PixelSize == pixelSize ? open.Font : nullptr;
}

int FontCache::LineHeight(FontFamily family, FontWeight weight, int pixelSize) {
    // Clamped as in Get, so that 0 and 1 share one key.
    pixelSize = std::max(1, pixelSize);
    auto [it, isNew] = _lineHeights.try_emplace({int(family), int(weight), pixelSize}, 0);
    if (isNew) {
        TTF_Font* font = Get(family, weight, pixelSize);
        it->second = font ? TTF_FontHeight(font) : 0;
    }
    return it->second;
}

} // namespace Zorva
