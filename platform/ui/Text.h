#pragma once

#include "platform/ui/Alignment.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Zorva {

// Where text sits in its rectangle.
using TextAlignment = Alignment;

// A label. Long text wraps at the rectangle's width when Wrap is on; what does not fit is cut.
class Text : public Graphic {
public:
    Text() {
        _color = Color::Black();
        RaycastTarget = false;
    }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    float FontSize = 40; // layout units
    FontWeight Weight = FontWeight::Regular;
    FontFamily Family = FontFamily::Sans;
    TextAlignment Alignment = TextAlignment::MiddleLeft;
    bool Wrap = true;
    // Draws a text cursor after the last character (the focused input field's text).
    bool ShowCaret = false;

private:
    std::string _text;
};

} // namespace Zorva
