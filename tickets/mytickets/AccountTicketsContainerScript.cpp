/*
 * Keeps the two ticket sections in step with one switch, whose on and off events hide one section
 * and show the other. Wiring runs from Start or from InitContainer, whichever comes first, so the
 * order in which the components start does not matter.
 */
#include "tickets/mytickets/AccountTicketsContainerScript.h"

#include "platform/ui/Switch.h"
#include "tickets/mytickets/TicketsAvailableSectionScript.h"
#include "tickets/mytickets/TicketsTodaySectionScript.h"

namespace Zorva {

void AccountTicketsContainerScript::Awake() {
    ClaimInstance();
}

void AccountTicketsContainerScript::Start() {
    Wire();
}

void AccountTicketsContainerScript::Wire() {
    // The flag stops a second subscription, which would run the handlers twice for one turn of the
    // switch. A copy that is not the instance stays unwired.
    if (_wired || Instance() != this)
        return;
    _wired = true;
    if (Switch* toggle = _todayAvailableSwitch.Get()) {
        toggle->OnTurnedOn.Subscribe(this, [this] { SwitchedOn(); });
        toggle->OnTurnedOff.Subscribe(this, [this] { SwitchedOff(); });
    }
}

void AccountTicketsContainerScript::InitContainer() {
    Wire();
    // Set without notifying, so SwitchedOff does not run here; the sections are put right by hand
    // below, and left alone when today is already active.
    if (Switch* toggle = _todayAvailableSwitch.Get())
        toggle->SetIsOnWithoutNotify(false);
    TicketsTodaySectionScript* today = _todaySection.Get();
    if (today && !today->AmIActive) {
        today->ShowSection();
        if (TicketsAvailableSectionScript* available = _availableSection.Get())
            available->HideSection();
    }
}

void AccountTicketsContainerScript::ToggleTodayAvailableSwitch() {
    if (Switch* toggle = _todayAvailableSwitch.Get())
        toggle->Flip();
}

void AccountTicketsContainerScript::SwitchedOn() {
    if (TicketsTodaySectionScript* today = _todaySection.Get())
        today->HideSection();
    if (TicketsAvailableSectionScript* available = _availableSection.Get())
        available->ShowSection();
}

void AccountTicketsContainerScript::SwitchedOff() {
    if (TicketsAvailableSectionScript* available = _availableSection.Get())
        available->HideSection();
    if (TicketsTodaySectionScript* today = _todaySection.Get())
        today->ShowSection();
}

} // namespace Zorva
