#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Zorva {

// Something drawn in a rectangle. A graphic that is a raycast target catches the pointer.
//
// What it draws changes only through its setters, which mark it dirty: the display draws again
// when something is dirty, and clears the marks of what it drew (MarkDrawn).
class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c);
    // Set by a Selectable for its pressed and disabled looks.
    const Color& GetTint() const { return _tint; }
    void SetTint(const Color& tint);
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // The colour with the tint and the alphas of the enclosing canvas groups applied.
    Color EffectiveColor() const;

    // Changed since it was last drawn.
    bool IsDirty() const { return _dirty; }
    // Asks for the element to be drawn again (its look changed): the place where it was drawn is
    // reported to its canvas as damage, once until it is drawn again.
    void SetDirty();
    // Where it was drawn last (layout units), and that it is drawn as it is now.
    const Rect& DrawnBounds() const { return _drawnBounds; }
    void MarkDrawn(const Rect& bounds);

protected:
    void OnEnable() override;
    void OnDisable() override;

    Color _color = Color::White();

private:
    Color _tint = Color::White();
    bool _raycastTarget = true;
    bool _dirty = true;
    bool _drawn = false;
    Rect _drawnBounds;
};

} // namespace Zorva
