#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

namespace Zorva {

class Switch;
class TicketsAvailableSectionScript;
class TicketsTodaySectionScript;

// Owns the today/available switch and shows one section at a time: off, today; on, available.
class AccountTicketsContainerScript : public Component, public Singleton<AccountTicketsContainerScript> {
public:
    Ref<Switch> _todayAvailableSwitch;
    Ref<TicketsTodaySectionScript> _todaySection;
    Ref<TicketsAvailableSectionScript> _availableSection;

    // The state on opening: the switch off and the today section in view.
    void InitContainer();
    void ToggleTodayAvailableSwitch();

protected:
    void Awake() override;
    void Start() override;

private:
    void Wire();
    void SwitchedOn();
    void SwitchedOff();

    bool _wired = false;
};

} // namespace Zorva
