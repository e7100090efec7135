#pragma once

#include "platform/engine/Math.h"

#include <cstdint>

namespace Zorva {

class GameObject;

// The layout rectangle of a game object: anchors within the parent's rectangle, a pivot, the
// anchored position of the pivot relative to the anchors, and the size delta. Layout units, y up.
// With both anchors at one point, SizeDelta is simply the size. Setting a different value tells
// the object's components and its parent's (OnRectTransformChanged, OnTransformChildrenChanged).
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : _owner(owner) {}

    const Vector2& AnchorMin() const { return _anchorMin; }
    const Vector2& AnchorMax() const { return _anchorMax; }
    const Vector2& Pivot() const { return _pivot; }
    const Vector2& AnchoredPosition() const { return _anchoredPosition; }
    const Vector2& SizeDelta() const { return _sizeDelta; }
    const Vector2& LocalScale() const { return _localScale; }
    float LocalRotation() const { return _localRotation; } // degrees, counter-clockwise, about the pivot

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetLocalScale(Vector2 scale);
    void SetLocalRotation(float degrees);

    // Rectangle in the parent's rectangle, given the parent's rectangle.
    Rect ComputeRect(const Rect& parent) const;
    // Rectangle in canvas (layout) space, walking up to the root. Scale of ancestors applies.
    // Rectangles that layout containers place are brought up to date first.
    Rect WorldRect() const;
    // The same rectangle as the values stand, without running the layout pass (for that pass).
    Rect PlacedRect() const;

    // Fills the parent completely (anchors 0..1, no offsets).
    void StretchToParent();
    // Anchored at one point of the parent with a fixed size.
    void SetAnchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size);
    // Every value at once, with one notification.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 sizeDelta);

    GameObject& Owner() const { return _owner; }

    // The pass that brings the rectangles placed by layout containers up to date, run before a
    // rectangle is read. The UI model installs it; the engine knows no containers.
    static void SetLayoutPass(void (*pass)());
    static void RunLayoutPass() {
        if (s_layoutPass)
            s_layoutPass();
    }
    // Counts the changes that can change a rectangle's size (anchors, size delta, scale), here or
    // below: a layout pass checks its containers' sizes only when it moved.
    static uint64_t SizeRevision() { return s_sizeRevision; }

private:
    void Changed(bool size);

    GameObject& _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _localScale{1, 1};
    float _localRotation = 0;

    static inline void (*s_layoutPass)() = nullptr;
    static inline uint64_t s_sizeRevision = 1;
};

} // namespace Zorva
