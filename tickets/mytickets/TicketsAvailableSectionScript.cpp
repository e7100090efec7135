/*
 * Supplies what sets the available section apart from its base class: the choice of tickets and
 * the reaction to a swipe.
 */
#include "tickets/mytickets/TicketsAvailableSectionScript.h"

#include "platform/engine/GameObject.h"
#include "tickets/mytickets/AccountTicketsContainerScript.h"
#include "tickets/mytickets/TicketSorting.h"

namespace Zorva {

std::vector<AccountTicketItemEntityPtr>
TicketsAvailableSectionScript::SortTickets(const AccountTicketsResponseEntity& tickets,
                                           DateTime today) const {
    return TicketSorting::AvailableTickets(tickets, today);
}

bool TicketsAvailableSectionScript::Swiped(SwipeDirection direction) {
    if (direction == SwipeDirection::Left) {
        // Goes through the switch instead of hiding this section directly, so that the switch and
        // the visible section stay in agreement.
        if (auto* container = AccountTicketsContainerScript::Instance())
            container->ToggleTodayAvailableSwitch();
    }
    return false;
}

} // namespace Zorva
