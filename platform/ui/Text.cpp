/*
 * Holds a label's text and style, caches its measured size and blinks its caret. The setters for
 * text and style go through Changed, which marks the label for redrawing and, when the size may
 * differ, drops the cached measurement and has the container lay out again. The caret runs on a
 * chain of delayed calls: each Blink books the next one, and hiding the caret or disabling the
 * label cancels it.
 */
#include "platform/ui/Text.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextMeasurer.h"

#include <cmath>

namespace Zorva {

namespace {

constexpr double CaretOnSeconds = 0.6; // of every second

} // namespace

void Text::SetText(std::string text) {
    if (_text == text)
        return;
    _text = std::move(text);
    Changed(true);
}

void Text::SetFontSize(float size) {
    if (_fontSize != size) {
        _fontSize = size;
        Changed(true);
    }
}

void Text::SetWeight(FontWeight weight) {
    if (_weight != weight) {
        _weight = weight;
        Changed(true);
    }
}

void Text::SetFamily(FontFamily family) {
    if (_family != family) {
        _family = family;
        Changed(true);
    }
}

void Text::SetAlignment(TextAlignment alignment) {
    if (_alignment != alignment) {
        _alignment = alignment;
        Changed(false);
    }
}

void Text::SetWrap(bool wrap) {
    if (_wrap != wrap) {
        _wrap = wrap;
        Changed(true);
    }
}

void Text::SetStyle(const TextStyle& style) {
    SetFontSize(style.Size);
    SetWeight(style.Weight);
    SetColor(style.Ink);
    SetAlignment(style.Align);
    SetWrap(style.Wrap);
    SetFamily(style.Family);
}

void Text::Changed(bool size) {
    SetDirty();
    if (size) {
        // -1 stands for no measurement, so the next PreferredSize measures again.
        _measuredAt = -1;
        LayoutGroup::InvalidateContainerOf(Owner());
    }
}

Vector2 Text::PreferredSize(float maxWidth) const {
    // Unwrapped text has the same size at any width, so 0, which means no wrapping to the
    // measurer, serves as the one cache key.
    const float width = _wrap ? maxWidth : 0;
    // Installing another measurer leaves _measuredAt as it was, so the generation has to be
    // compared too.
    if (_measuredAt != width || _measuredWith != TextMeasurer::Generation()) {
        _measured = TextMeasurer::Current().Measure(_text, _family, _weight, _fontSize, width);
        _measuredAt = width;
        _measuredWith = TextMeasurer::Generation();
    }
    return _measured;
}

bool Text::CaretPhaseOn(double time) {
    // At 12.3 s the remainder is 0.3 and the caret is on; at 12.7 s it is 0.7 and the caret is
    // off.
    return std::fmod(time, 1.0) < CaretOnSeconds;
}

void Text::SetShowCaret(bool show) {
    if (_showCaret == show)
        return;
    _showCaret = show;
    // On a disabled label only the flag is kept, and OnEnable starts the blinking later.
    if (show && IsActiveAndEnabled())
        StartBlinking();
    else
        StopBlinking();
    SetDirty();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    if (_showCaret)
        StartBlinking();
}

void Text::OnDisable() {
    Graphic::OnDisable();
    StopBlinking();
}

void Text::StartBlinking() {
    // Cancels a call still waiting, so that two chains of blinks never run side by side.
    StopBlinking();
    Blink();
}

void Text::StopBlinking() {
    if (_blink != 0)
        GetRuntime().DelayedCalls().Cancel(_blink);
    _blink = 0;
}

void Text::Blink() {
    // The caret's look follows frame time; the next change is due at the next turn of the phase.
    Runtime& runtime = GetRuntime();
    double now = runtime.Time();
    bool on = CaretPhaseOn(now);
    if (on != _caretOn) {
        _caretOn = on;
        SetDirty();
    }
    double second = std::floor(now);
    // At 12.3 s the caret is on and the next call is due at 12.6; at 12.7 s it is off and the next
    // is due at 13.0.
    double next = on ? second + CaretOnSeconds : second + 1.0;
    _blink = runtime.DelayedCalls().Add([this] { Blink(); }, next, 0, LifeTokenOf(), "caret blink");
}

} // namespace Zorva
