/*
 * Collects what has to be redrawn. Canvases gather damaged rectangles until TakeDamage hands them
 * over, and groups and masks report to the canvas found through their parents, since fading or
 * clipping affects everything below them. Reports also advance the global revision.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Revision.h"

#include <algorithm>

namespace Zorva {

std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Canvas::SetSortingOrder(int order) {
    if (_sortingOrder != order) {
        _sortingOrder = order;
        ReportWholeDamaged();
    }
}

void Canvas::ReportDamage(const Rect& drawnBounds) {
    Revision::Advance();
    // An empty rectangle still advances the revision but adds no damage, and once the whole canvas
    // is damaged single rectangles add nothing.
    if (!_damage.Whole && drawnBounds.width > 0 && drawnBounds.height > 0)
        _damage.Rects.push_back(drawnBounds);
}

void Canvas::ReportWholeDamaged() {
    Revision::Advance();
    _damage.Whole = true;
    _damage.Rects.clear();
}

CanvasDamage Canvas::TakeDamage() {
    return std::exchange(_damage, {});
}

void Canvas::OnEnable() {
    // Registry() thus lists enabled canvases, in the order they were enabled.
    Registry().push_back(this);
    ReportWholeDamaged();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    Revision::Advance();
}

void CanvasGroup::SetAlpha(float alpha) {
    if (_alpha != alpha) {
        _alpha = alpha;
        Faded();
    }
}

void CanvasGroup::Faded() {
    // Everything below shows another colour.
    if (Canvas* canvas = Owner().GetComponentInParent<Canvas>())
        canvas->ReportWholeDamaged();
    else
        Revision::Advance();
}

void CanvasGroup::OnEnable() {
    Faded();
}

void CanvasGroup::OnDisable() {
    Faded();
}

void RectMask::OnEnable() {
    if (Canvas* canvas = Owner().GetComponentInParent<Canvas>())
        canvas->ReportWholeDamaged();
    Revision::Advance();
}

void RectMask::OnDisable() {
    // Removing the clip changes the same area as adding it.
    RectMask::OnEnable();
}

} // namespace Zorva
