#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace Zorva {

// A two-state switch. Its check graphic is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;
    Ref<Graphic> CheckGraphic;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;
    // Shows the state it is in now (the check graphic; a switch slides its knob).
    virtual void ShowState();

private:
    bool _isOn = false;
};

} // namespace Zorva
