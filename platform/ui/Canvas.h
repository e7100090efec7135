#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace Zorva {

// The root of a drawn UI tree. Canvases draw in increasing SortingOrder (ties: the one enabled
// first below), so the highest order is on top and gets pointer events first.
class Canvas : public Component {
public:
    int SortingOrder = 0;

    // Active canvases, in the order they became active.
    static std::vector<Canvas*>& Registry();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades and locks a whole subtree: its alpha multiplies the alpha of everything below, and a
// subtree that is not interactable ignores the pointer.
class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// Clips the drawing of its children to its own rectangle (scrolling lists, pagers).
class RectMask : public Component {};

} // namespace Zorva
