#pragma once

#include "platform/ui/Alignment.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/TextStyle.h"

#include <cstdint>
#include <string>

namespace Zorva {

// Where text sits in its rectangle.
using TextAlignment = Alignment;

// A label. Long text wraps at the rectangle's width when it wraps; what does not fit is cut. In a
// layout container it asks for the size its words take (measured by the TextMeasurer).
class Text : public Graphic, public ILayoutSource {
public:
    Text() {
        _color = Color::Black();
        SetRaycastTarget(false);
    }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float GetFontSize() const { return _fontSize; } // layout units
    void SetFontSize(float size);
    FontWeight GetWeight() const { return _weight; }
    void SetWeight(FontWeight weight);
    FontFamily GetFamily() const { return _family; }
    void SetFamily(FontFamily family);
    TextAlignment GetAlignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    bool Wraps() const { return _wrap; }
    void SetWrap(bool wrap);
    // Size, weight, colour, alignment, wrapping and font at once.
    void SetStyle(const TextStyle& style);

    // A text cursor after the last character (the focused input field's text). It blinks: shown
    // for the first 0.6 s of each second of frame time.
    bool ShowsCaret() const { return _showCaret; }
    void SetShowCaret(bool show);
    // Whether the caret is drawn now.
    bool IsCaretVisible() const { return _showCaret && _caretOn; }
    static bool CaretPhaseOn(double time);

    Vector2 PreferredSize(float maxWidth) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Something drawn changed; when it changes the text's size too, its container lays out again.
    void Changed(bool size);
    void StartBlinking();
    void StopBlinking();
    void Blink();

    std::string _text;
    float _fontSize = 40;
    FontWeight _weight = FontWeight::Regular;
    FontFamily _family = FontFamily::Sans;
    TextAlignment _alignment = TextAlignment::MiddleLeft;
    bool _wrap = true;
    bool _showCaret = false;
    bool _caretOn = false;
    uint64_t _blink = 0;

    // The last measurement: at which width, under which measurer, and what it gave.
    mutable float _measuredAt = -1;
    mutable uint64_t _measuredWith = 0;
    mutable Vector2 _measured;
};

} // namespace Zorva
