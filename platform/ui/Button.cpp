/*
 * Raises OnClick for pointer clicks and for calls to Press, both behind the same checks.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"

namespace Zorva {

void Button::Press() {
    if (Owner().ActiveInHierarchy() && IsActiveAndEnabled() && IsInteractableInHierarchy())
        OnClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

} // namespace Zorva
