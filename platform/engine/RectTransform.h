#pragma once

#include "platform/engine/Math.h"

namespace Zorva {

class GameObject;

// The layout rectangle of a game object: anchors within the parent's rectangle, a pivot, the
// anchored position of the pivot relative to the anchors, and the size delta. Layout units, y up.
// With both anchors at one point, SizeDelta is simply the size.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : _owner(owner) {}

    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0, 0};
    Vector2 SizeDelta{100, 100};
    Vector2 LocalScale{1, 1};
    float LocalRotation = 0; // degrees, counter-clockwise, about the pivot

    // Rectangle in the parent's rectangle, given the parent's rectangle.
    Rect ComputeRect(const Rect& parent) const;
    // Rectangle in canvas (layout) space, walking up to the root. Scale of ancestors applies.
    Rect WorldRect() const;

    // Fills the parent completely (anchors 0..1, no offsets).
    void StretchToParent();
    // Anchored at one point of the parent with a fixed size.
    void SetAnchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    GameObject& Owner() const { return _owner; }

private:
    GameObject& _owner;
};

} // namespace Zorva
