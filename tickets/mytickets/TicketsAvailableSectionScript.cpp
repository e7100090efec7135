#include "tickets/mytickets/TicketsAvailableSectionScript.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RecyclingScrollList.h"
#include "tickets/mytickets/AccountTicketAvailablePreFabScript.h"
#include "tickets/mytickets/AccountTicketsContainerScript.h"
#include "tickets/mytickets/TicketSorting.h"

namespace Zorva {

std::vector<AccountTicketItemEntityPtr>
TicketsAvailableSectionScript::SortTickets(const AccountTicketsResponseEntity& tickets,
                                           DateTime today) const {
    return TicketSorting::AvailableTickets(tickets, today);
}

ScrollListRow* TicketsAvailableSectionScript::MakeRow(RecyclingScrollList& list,
                                                      const AccountTicketItemEntityPtr& ticket) {
    ScrollListRow& row = list.NewRow(AccountTicketAvailablePreFabScript::TemplateName);
    if (auto* script = row.Owner().GetComponent<AccountTicketAvailablePreFabScript>())
        script->SetTicketInfo(ticket);
    return &row;
}

bool TicketsAvailableSectionScript::Swiped(SwipeDirection direction) {
    if (direction == SwipeDirection::Left) {
        if (auto* container = AccountTicketsContainerScript::Instance())
            container->ToggleTodayAvailableSwitch();
    }
    return false;
}

} // namespace Zorva
