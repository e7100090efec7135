#pragma once

#include "platform/ui/TextMeasurer.h"

namespace Zorva {

// Sizes from the number of characters, without a font: each character of the UI font is a little
// over half the size wide (an icon the whole size), a line 1.2 times the size high. Words wrap as
// drawing wraps them. Deterministic, so tests lay out the same on every machine.
class EstimatedTextMeasurer : public TextMeasurer {
public:
    static constexpr float CharacterWidth = 0.55f; // of the size
    static constexpr float LineHeight = 1.2f;      // of the size

    Vector2 Measure(std::string_view text, FontFamily family, FontWeight weight, float size,
                    float maxWidth) const override;
};

} // namespace Zorva
