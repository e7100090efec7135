#pragma once

#include "tickets/mytickets/TicketsSectionScript.h"

namespace Zorva {

// The available list: entitlements to get or reserve, and tickets reserved for a later day. A swipe
// to the left goes back to today (and the pull-to-refresh step of that drag still follows).
class TicketsAvailableSectionScript : public TicketsSectionScript {
protected:
    std::vector<AccountTicketItemEntityPtr> SortTickets(const AccountTicketsResponseEntity& tickets,
                                                        DateTime today) const override;
    bool Swiped(SwipeDirection direction) override;
    float OffScreenSide() const override { return -1; }
};

} // namespace Zorva
