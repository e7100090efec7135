#pragma once

#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "platform/time/DateTime.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

// What the reservation container asks of the my-tickets screen that opened it.
struct ReservationCallbacks {
    using Answer = std::function<void(std::shared_ptr<AvailableReservationsResponseEntity>)>;
    // Searches the slots (forwarded to the main view controller); gives whether an answer comes.
    std::function<bool(const std::vector<int>& reservationTypeIds, const DateTime& startDate,
                       const DateTime& endDate, Answer function)>
        GatherAvailableReservations;
    // Issues the requests, with its loading indicator, and refreshes the lists (reserve-then-issue).
    std::function<void(const AccountTicketItemEntityPtr& ticketItem,
                       const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
                       bool requiresReservation, bool selectDateFirst,
                       const std::vector<int>& reservationTypeIds)>
        IssueTicket;
    // Opens the share screen for the reserved entry (reserve-then-share).
    std::function<void(const AccountTicketItemEntityPtr& ticketItem)> SelectWhoToShareTicket;
};

} // namespace Zorva
