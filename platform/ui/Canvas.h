#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Zorva {

// What changed on a canvas since the display last drew it: where elements were drawn that have
// changed or gone since, or the whole canvas. The new places of changed elements are where the
// display finds them dirty (Graphic::IsDirty) or elsewhere than they were drawn.
struct CanvasDamage {
    std::vector<Rect> Rects;
    bool Whole = false;
};

// The root of a drawn UI tree. Canvases draw in increasing SortingOrder (ties: the one enabled
// first below), so the highest order is on top and gets pointer events first.
class Canvas : public Component {
public:
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Active canvases, in the order they became active.
    static std::vector<Canvas*>& Registry();

    // The elements of this canvas report what they leave to draw again.
    void ReportDamage(const Rect& drawnBounds);
    void ReportWholeDamaged();
    // What was reported since the last call.
    CanvasDamage TakeDamage();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    CanvasDamage _damage;
};

// Fades and locks a whole subtree: its alpha multiplies the alpha of everything below, and a
// subtree that is not interactable ignores the pointer.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Faded();

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

// Clips the drawing of its children to its own rectangle (scrolling lists, pagers).
class RectMask : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Zorva
