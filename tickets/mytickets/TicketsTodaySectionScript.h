#pragma once

#include "platform/engine/Singleton.h"
#include "tickets/mytickets/TicketsSectionScript.h"

namespace Zorva {

class ScannableTicketsViewScript;

// The today list: the tickets to show at the door now. A row opens the scannable pages on it; a
// swipe to the right goes to the available section.
class TicketsTodaySectionScript : public TicketsSectionScript, public Singleton<TicketsTodaySectionScript> {
public:
    Ref<ScannableTicketsViewScript> _scanView;

    // Opens the scan view on the section's tickets at the given ticket's page, or closes it.
    void ShowHideScanTicketsView(bool showMe, int viewTicketId);

protected:
    void Awake() override;
    std::vector<AccountTicketItemEntityPtr> SortTickets(const AccountTicketsResponseEntity& tickets,
                                                        DateTime today) const override;
    bool Swiped(SwipeDirection direction) override;
    float OffScreenSide() const override { return 1; }
    void ShownOrHidden() override;
};

} // namespace Zorva
