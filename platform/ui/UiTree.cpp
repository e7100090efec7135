/*
 * Walks the object tree under a canvas depth first and hands each active object to a visitor.
 * VisitCanvas runs the layout pass first, because Visit computes rectangles from the layout's
 * results. Visit then passes bounds, clip and raycast blocking down from parent to child.
 */
#include "platform/ui/UiTree.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Zorva {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Clamped so that rectangles that don't meet get size zero, not a negative one: x spans 0 to
    // 10 and 20 to 30 give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

void Visit(GameObject& o, const Rect& parent, const Rect& clip, bool blocks,
           const std::function<bool(const UiNode&)>& visit) {
    if (!o.ActiveInHierarchy() || o.IsDestroyPending())
        return;
    UiNode node;
    node.Object = &o;
    node.Bounds = o.Transform().ComputeRect(parent);
    node.Clip = clip;
    node.BlocksRaycasts = blocks;
    // Blocking can only be switched off on the way down; a group deeper in can't turn it on again.
    if (auto* group = o.GetComponent<CanvasGroup>(); group && !group->BlocksRaycasts())
        node.BlocksRaycasts = false;
    if (!visit(node))
        return;
    Rect childClip = o.GetComponent<RectMask>() ? Intersect(clip, node.Bounds) : clip;
    for (auto& child : o.Children()) {
        if (!child->GetComponent<Canvas>()) // a nested canvas draws on its own
            Visit(*child, node.Bounds, childClip, node.BlocksRaycasts, visit);
    }
}

} // namespace

void VisitCanvas(Canvas& canvas, const std::function<bool(const UiNode&)>& visit) {
    RectTransform::RunLayoutPass();
    GameObject& root = canvas.Owner();
    Rect parent = root.Parent() ? root.Parent()->Transform().WorldRect() : root.RootRect();
    Rect everything{-1e9f, -1e9f, 2e9f, 2e9f};
    Visit(root, parent, everything, true, visit);
}

} // namespace Zorva
