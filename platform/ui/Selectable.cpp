/*
 * Turns two flags, interactable and pressed, into one tint on the target graphic: each method that
 * changes a flag ends in ApplyTint, so the look follows the state.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Zorva {

void Selectable::Awake() {
    if (!TargetGraphic)
        TargetGraphic = Owner().GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable)
        _pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractableInHierarchy() const {
    if (!_interactable)
        return false;
    // The walk starts at the object itself, so a canvas group on the control counts as well as one
    // on an ancestor.
    for (const GameObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->IsInteractable())
            return false;
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractableInHierarchy();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // Disabled wins over pressed. Only the control's own flag is read here, not the canvas groups
    // above it.
    if (auto* g = TargetGraphic.Get())
        g->SetTint(!_interactable ? DisabledTint : _pressed ? PressedTint : Color::White());
}

} // namespace Zorva
