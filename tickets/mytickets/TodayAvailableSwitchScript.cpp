/*
 * Gives the switch its two inks in Awake and colours its labels in Start and again on each change
 * of value. ColourLabels reads the switch's present state instead of the event's argument, so the
 * first call and the later ones share one path.
 */
#include "tickets/mytickets/TodayAvailableSwitchScript.h"

#include "core/ColorTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"

namespace Zorva {

void TodayAvailableSwitchScript::Awake() {
    // A switch assigned beforehand is kept; otherwise the one on the same object is used.
    if (!_switch)
        _switch = Owner().GetComponent<Switch>();
    if (Switch* toggle = _switch.Get()) {
        // The switch paints the label of its present state with ActiveInk, the other with InactiveInk.
        toggle->ActiveInk = ColorOf(ColorTypes::TodayAvailableSwitchActive);
        toggle->InactiveInk = ColorOf(ColorTypes::TodayAvailableSwitchInActive);
    }
}

void TodayAvailableSwitchScript::Start() {
    if (Switch* toggle = _switch.Get())
        toggle->OnValueChanged.Subscribe(this, [this](bool) { ColourLabels(); });
    ColourLabels();
}

void TodayAvailableSwitchScript::ColourLabels() {
    Switch* toggle = _switch.Get();
    if (!toggle)
        return;
    Color active = ColorOf(ColorTypes::TodayAvailableSwitchActive);
    Color inactive = ColorOf(ColorTypes::TodayAvailableSwitchInActive);
    // Off stands for today and on for available: with the switch off, today gets the active colour
    // and available the inactive one.
    if (Text* today = toggle->OffLabel.Get())
        today->SetColor(toggle->IsOn() ? inactive : active);
    if (Text* available = toggle->OnLabel.Get())
        available->SetColor(toggle->IsOn() ? active : inactive);
}

} // namespace Zorva
