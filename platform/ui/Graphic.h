#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Zorva {

// Something drawn in a rectangle. A graphic that is a raycast target catches the pointer.
class Graphic : public Component {
public:
    Color Tint = Color::White(); // set by a Selectable for its pressed and disabled looks
    bool RaycastTarget = true;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // The colour with the tint and the alphas of the enclosing canvas groups applied.
    Color EffectiveColor() const;

protected:
    Color _color = Color::White();
};

} // namespace Zorva
