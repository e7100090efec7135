#pragma once

#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/TextMeasurer.h"

#include <string>
#include <unordered_map>

namespace Zorva {

class FontCache;

// Measures text with the fonts the display draws with (SDL_ttf), at one pixel a layout unit, wrapped
// as drawing wraps it. Where no font opens, the estimate stands in.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(FontCache& fonts) : _fonts(fonts) {}

    Vector2 Measure(std::string_view text, FontFamily family, FontWeight weight, float size,
                    float maxWidth) const override;

private:
    FontCache& _fonts;
    EstimatedTextMeasurer _estimate;
    mutable std::unordered_map<std::string, Vector2> _measured;
};

} // namespace Zorva
