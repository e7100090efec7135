#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Font.h"

#include <cstdint>
#include <string_view>

namespace Zorva {

// Measures text as it will be drawn, so layout can size elements to their words. The desktop
// measures with the fonts it draws with; without one installed (tests, runs without fonts) an
// estimate stands in that gives the same sizes everywhere.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The size in layout units of text in a font at a size (layout units), wrapped at maxWidth
    // when it is above 0 (as drawing wraps: at spaces, a word longer than the width alone on its
    // line). Empty text takes no room.
    virtual Vector2 Measure(std::string_view text, FontFamily family, FontWeight weight, float size,
                            float maxWidth) const = 0;

    // The installed measurer, or the estimate.
    static const TextMeasurer& Current();
    // Installs a measurer (null: the estimate). Every container lays out again.
    static void SetCurrent(const TextMeasurer* measurer);
    // Changes whenever another measurer is installed; a measurement from another generation is old.
    static uint64_t Generation();
};

} // namespace Zorva
