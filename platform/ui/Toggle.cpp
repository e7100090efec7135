/*
 * Flips an on/off state on a click and shows it through ShowState, which a subclass can extend.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"

namespace Zorva {

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (_isOn == on)
        return;
    // State and look change before the event, so handlers already see the new value.
    SetIsOnWithoutNotify(on);
    OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractableInHierarchy())
        SetIsOn(!_isOn);
}

void Toggle::ShowState() {
    if (auto* check = CheckGraphic.Get())
        check->Owner().SetActive(_isOn);
}

} // namespace Zorva
