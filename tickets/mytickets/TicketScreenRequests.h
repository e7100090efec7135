#pragma once

#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountTicketItemEntity.h"

#include <vector>

namespace Zorva {

// What the reservation container does once a time slot is chosen: issue the ticket for it, or go
// on to share it.
enum class ReservationMode { ReserveThenIssue, ReserveThenShare };

// Everything My Tickets hands the reservation container when it opens it for a ticket.
struct ReservationRequest {
    ReservationMode Mode = ReservationMode::ReserveThenIssue;
    AccountTicketItemEntityPtr Ticket;
    std::vector<AccountIssueTicketRequestEntity> IssueRequests;
    bool SelectDateFirst = false;
    std::vector<int> ReservationTypeIds;
};

} // namespace Zorva
