#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/time/DateTime.h"

#include <vector>

namespace Zorva {

struct AccountTicketsResponseEntity;

// How the account's tickets fall into the two sections of My Tickets, on a given local day. Null
// entries of the received lists are skipped.
namespace TicketSorting {

// The tickets to show at the door today: every ticket in use, then each ticket of the available list
// that is either issued and expires today or is not bound to a reservation; of these, only the ones
// with a barcode, in received order.
std::vector<AccountTicketItemEntityPtr> TodayTickets(const AccountTicketsResponseEntity& tickets,
                                                     DateTime today);

// What is still to get or reserve: the available entries not issued yet, then the reservable ones by
// expiration (none first, ties in received order), then the issued tickets reserved for a later day.
std::vector<AccountTicketItemEntityPtr> AvailableTickets(const AccountTicketsResponseEntity& tickets,
                                                         DateTime today);

} // namespace TicketSorting
} // namespace Zorva
