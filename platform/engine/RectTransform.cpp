/*
 * Turns anchors, pivot, offset and scale into rectangles and reports changes to them. Each setter
 * stores its value and calls Changed only if it differed, so repeating a value costs no
 * notification. Reading goes the other way: WorldRect runs the layout pass, then PlacedRect
 * resolves the chain of parents from the root down.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace Zorva {

namespace {

// Assigns and says whether the value was different.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void RectTransform::SetLayoutPass(void (*pass)()) {
    s_layoutPass = pass;
}

// The size revision moves before the owner is notified, so code reacting to the notification
// already sees the new count. Pivot, position and rotation pass false, as they leave the size
// alone.
void RectTransform::Changed(bool size) {
    if (size)
        ++s_sizeRevision;
    _owner.NotifyRectChanged();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (Assign(_anchorMin, anchor))
        Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (Assign(_anchorMax, anchor))
        Changed(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Uses |= rather than || so that the second value is stored even when the first one changed.
    bool changed = Assign(_anchorMin, min);
    changed |= Assign(_anchorMax, max);
    if (changed)
        Changed(true);
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (Assign(_pivot, pivot))
        Changed(false);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (Assign(_anchoredPosition, position))
        Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (Assign(_sizeDelta, sizeDelta))
        Changed(true);
}

void RectTransform::SetLocalScale(Vector2 scale) {
    if (Assign(_localScale, scale))
        Changed(true);
}

void RectTransform::SetLocalRotation(float degrees) {
    if (Assign(_localRotation, degrees))
        Changed(false);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                        Vector2 sizeDelta) {
    bool size = Assign(_anchorMin, anchorMin);
    size |= Assign(_anchorMax, anchorMax);
    size |= Assign(_sizeDelta, sizeDelta);
    bool place = Assign(_pivot, pivot);
    place |= Assign(_anchoredPosition, position);
    if (size || place)
        Changed(size);
}

// Centred example: in a 200 x 100 parent at the origin, anchors and pivot at 0.5, position (10, 0)
// and size delta (100, 40) put the pivot at (110, 50) and give {60, 30, 100, 40}. Rotation plays
// no part.
Rect RectTransform::ComputeRect(const Rect& parent) const {
    Vector2 aMin{parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y};
    Vector2 aMax{parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y};
    Vector2 size = (aMax - aMin) + _sizeDelta;
    Vector2 pivotPos = aMin + (aMax - aMin) * _pivot + _anchoredPosition;
    // Scaling after the pivot is placed keeps the pivot fixed: scale 0.5 in that example gives
    // {85, 40, 50, 20}.
    size = size * _localScale;
    Vector2 min = pivotPos - size * _pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const {
    RunLayoutPass();
    return PlacedRect();
}

// Nothing is cached, so the cost grows with the depth of the object. An object without a parent is
// laid out in its owner's RootRect.
Rect RectTransform::PlacedRect() const {
    GameObject* parent = _owner.Parent();
    Rect parentRect = parent ? parent->Transform().PlacedRect() : _owner.RootRect();
    return ComputeRect(parentRect);
}

void RectTransform::StretchToParent() {
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

void RectTransform::SetAnchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    Set(anchorAndPivot, anchorAndPivot, anchorAndPivot, position, size);
}

} // namespace Zorva
