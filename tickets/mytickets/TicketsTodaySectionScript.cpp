/*
 * Supplies the today section's choices to the shared section code: which tickets belong to it,
 * which swipe leaves it, and when its scan view is open. Sorting is left to TicketSorting, and a
 * swipe only asks the container to toggle, so the switch and the sections change in one place.
 */
#include "tickets/mytickets/TicketsTodaySectionScript.h"

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "tickets/mytickets/AccountTicketsContainerScript.h"
#include "tickets/mytickets/TicketSorting.h"
#include "tickets/scan/ScannableTicketsViewScript.h"

#include <algorithm>

namespace Zorva {

void TicketsTodaySectionScript::Awake() {
    ClaimInstance();
}

std::vector<AccountTicketItemEntityPtr>
TicketsTodaySectionScript::SortTickets(const AccountTicketsResponseEntity& tickets, DateTime today) const {
    return TicketSorting::TodayTickets(tickets, today);
}

bool TicketsTodaySectionScript::Swiped(SwipeDirection direction) {
    // Other directions are reported as unhandled, which leaves the drag to the list.
    if (direction != SwipeDirection::Right)
        return false;
    if (auto* container = AccountTicketsContainerScript::Instance())
        container->ToggleTodayAvailableSwitch();
    return true;
}

void TicketsTodaySectionScript::ShownOrHidden() {
    // Runs on showing as well as on hiding, so the section never comes into view with scan pages
    // left open from before.
    ShowHideScanTicketsView(false, 0);
}

void TicketsTodaySectionScript::ShowHideScanTicketsView(bool showMe, int viewTicketId) {
    ScannableTicketsViewScript* view = _scanView.Get();
    if (!view)
        return;
    if (!showMe) {
        view->ActivateDeactivateMe(0);
        return;
    }
    const auto& tickets = Tickets();
    // One ticket with a barcode is enough to open the view, which then receives the whole list,
    // including tickets without one.
    bool anyPage = std::any_of(tickets.begin(), tickets.end(), [](const AccountTicketItemEntityPtr& t) {
        return t && !t->Barcode.IsEmpty();
    });
    if (!anyPage) {
        // Nothing to scan: the view stays closed.
        Log::Info("MyTickets: no ticket with a barcode to show");
        return;
    }
    view->ActivateDeactivateMe(1);
    view->SetScannableTicketsInfo(tickets, viewTicketId);
}

} // namespace Zorva
