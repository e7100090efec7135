#pragma once

#include "platform/engine/Math.h"

#include <functional>

namespace Zorva {

class GameObject;
class Canvas;

// One element of a canvas as drawn: its object, its rectangle in canvas space, and the clip
// rectangle of the masks above it.
struct UiNode {
    GameObject* Object = nullptr;
    Rect Bounds;
    Rect Clip;
    bool BlocksRaycasts = true;
};

// Visits the active objects of a canvas in drawing order (parents before children, siblings in
// order), laid out. Returning false from the visitor skips the object's children.
void VisitCanvas(Canvas& canvas, const std::function<bool(const UiNode&)>& visit);

Rect Intersect(const Rect& a, const Rect& b);

} // namespace Zorva
