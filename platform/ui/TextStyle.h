#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Font.h"

namespace Zorva {

// How a text looks: its size (layout units), weight, colour, place in its rectangle, whether it
// wraps, and its font.
struct TextStyle {
    float Size = 40;
    FontWeight Weight = FontWeight::Regular;
    Color Ink = Color::Black();
    Alignment Align = Alignment::MiddleLeft;
    bool Wrap = true;
    FontFamily Family = FontFamily::Sans;

    constexpr TextStyle WithInk(Color ink) const {
        TextStyle s = *this;
        s.Ink = ink;
        return s;
    }
    constexpr TextStyle WithSize(float size) const {
        TextStyle s = *this;
        s.Size = size;
        return s;
    }
    constexpr TextStyle WithAlign(Alignment align) const {
        TextStyle s = *this;
        s.Align = align;
        return s;
    }
    constexpr TextStyle WithWeight(FontWeight weight) const {
        TextStyle s = *this;
        s.Weight = weight;
        return s;
    }
    constexpr TextStyle WithWrap(bool wrap) const {
        TextStyle s = *this;
        s.Wrap = wrap;
        return s;
    }
};

} // namespace Zorva
