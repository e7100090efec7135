/*
 * Splits the received tickets into the lists of the two sections, comparing expirations by
 * calendar day against the day passed in. Both functions build new lists of the same ticket
 * pointers and leave the received record unchanged.
 */
#include "tickets/mytickets/TicketSorting.h"

#include "entities/tickets/AccountTicketsResponseEntity.h"

#include <algorithm>

namespace Zorva::TicketSorting {

namespace {

bool HasExpirationOn(const AccountTicketItemEntity& ticket, DateTime day) {
    return ticket.TicketExpiration && ticket.TicketExpiration->Date() == day.Date();
}

bool ExpiresAfter(const AccountTicketItemEntity& ticket, DateTime day) {
    return ticket.TicketExpiration && ticket.TicketExpiration->Date() > day.Date();
}

} // namespace

std::vector<AccountTicketItemEntityPtr> TodayTickets(const AccountTicketsResponseEntity& tickets,
                                                     DateTime today) {
    std::vector<AccountTicketItemEntityPtr> list;
    for (const auto& ticket : tickets.TicketsInUse) {
        if (ticket && !ticket->Barcode.IsEmpty())
            list.push_back(ticket);
    }
    for (const auto& ticket : tickets.TicketsAvailable) {
        if (!ticket || ticket->Barcode.IsEmpty())
            continue;
        // Example for 10 May: a reserved ticket expiring that day is listed, one expiring on 12
        // May is left to AvailableTickets, and one without a reservation is listed whatever its
        // expiration.
        if (HasExpirationOn(*ticket, today) || !ticket->HasReservationId)
            list.push_back(ticket);
    }
    return list;
}

std::vector<AccountTicketItemEntityPtr> AvailableTickets(const AccountTicketsResponseEntity& tickets,
                                                         DateTime today) {
    std::vector<AccountTicketItemEntityPtr> list;
    for (const auto& ticket : tickets.TicketsAvailable) {
        if (ticket && ticket->Barcode.IsEmpty())
            list.push_back(ticket);
    }
    // Sorted in a copy because the received list is const. Nulls are dropped first, as the
    // comparison below reads through both pointers.
    std::vector<AccountTicketItemEntityPtr> reservable;
    for (const auto& ticket : tickets.TicketsReservable) {
        if (ticket)
            reservable.push_back(ticket);
    }
    // No expiration sorts first; equal ones keep their received order.
    std::stable_sort(reservable.begin(), reservable.end(),
                     [](const auto& a, const auto& b) { return a->TicketExpiration < b->TicketExpiration; });
    list.insert(list.end(), reservable.begin(), reservable.end());
    for (const auto& ticket : tickets.TicketsAvailable) {
        if (!ticket || !ticket->HasReservationId || !ExpiresAfter(*ticket, today))
            continue;
        // A ticket without a barcode that is reserved for a later day was already added by the
        // first loop; this search by pointer keeps it from appearing twice.
        if (std::find(list.begin(), list.end(), ticket) == list.end())
            list.push_back(ticket);
    }
    return list;
}

} // namespace Zorva::TicketSorting
