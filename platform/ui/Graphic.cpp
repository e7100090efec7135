/*
 * Holds a graphic's colours and tracks whether the display has to draw it again. Setters that
 * change something call SetDirty, and MarkDrawn completes the cycle.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Revision.h"
#include "platform/ui/Canvas.h"

namespace Zorva {

Color Graphic::EffectiveColor() const {
    Color c = _color * _tint;
    // Nested groups multiply: an alpha of 0.8 under two groups of 0.5 ends as 0.2.
    for (const GameObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>())
            c.a *= group->GetAlpha();
    }
    return c;
}

void Graphic::SetColor(const Color& c) {
    if (_color != c) {
        _color = c;
        SetDirty();
    }
}

void Graphic::SetTint(const Color& tint) {
    if (_tint != tint) {
        _tint = tint;
        SetDirty();
    }
}

void Graphic::SetDirty() {
    Revision::Advance();
    if (_dirty)
        return;
    _dirty = true;
    if (_drawn) {
        if (Canvas* canvas = Owner().GetComponentInParent<Canvas>())
            canvas->ReportDamage(_drawnBounds);
    }
}

void Graphic::MarkDrawn(const Rect& bounds) {
    _drawnBounds = bounds;
    _drawn = true;
    _dirty = false;
}

void Graphic::OnEnable() {
    SetDirty();
}

void Graphic::OnDisable() {
    // This has to come before _drawn is cleared, or the place the graphic leaves would not be
    // reported.
    SetDirty();
    _drawn = false; // not on screen any more: its next drawing reports nothing old
}

} // namespace Zorva
