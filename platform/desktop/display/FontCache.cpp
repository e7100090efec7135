#include "platform/desktop/display/FontCache.h"

#include "platform/base/Log.h"

#include <SDL_ttf.h>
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
    for (auto& [key, font] : _fonts) {
        if (font)
            TTF_CloseFont(font);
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
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            return path;
    }
    return {};
}

TTF_Font* FontCache::Get(FontFamily family, FontWeight weight, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(int(family), int(weight), pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end())
        return it->second;
    std::string path = FontPath(family, weight);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !_reportedMissing) {
        _reportedMissing = true;
        Log::Error("No UI font could be opened (install fonts-inter or fonts-dejavu-core)");
    }
    _fonts[key] = font;
    return font;
}

} // namespace Zorva
