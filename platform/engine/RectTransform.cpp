#include "platform/engine/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace Zorva {

Rect RectTransform::ComputeRect(const Rect& parent) const {
    Vector2 aMin{parent.x + parent.width * AnchorMin.x, parent.y + parent.height * AnchorMin.y};
    Vector2 aMax{parent.x + parent.width * AnchorMax.x, parent.y + parent.height * AnchorMax.y};
    Vector2 size = (aMax - aMin) + SizeDelta;
    Vector2 pivotPos = aMin + (aMax - aMin) * Pivot + AnchoredPosition;
    size = size * LocalScale;
    Vector2 min = pivotPos - size * Pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const {
    GameObject* parent = _owner.Parent();
    Rect parentRect = parent ? parent->Transform().WorldRect() : _owner.RootRect();
    return ComputeRect(parentRect);
}

void RectTransform::StretchToParent() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Pivot = {0.5f, 0.5f};
    AnchoredPosition = {0, 0};
    SizeDelta = {0, 0};
}

void RectTransform::SetAnchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    AnchorMin = AnchorMax = Pivot = anchorAndPivot;
    AnchoredPosition = position;
    SizeDelta = size;
}

} // namespace Zorva
