/*
 * Picks the one field a view shows as title or date; an empty pick never falls back to the other
 * field.
 */
#include "entities/tickets/TicketPresentation.h"

#include "entities/tickets/AccountTicketItemEntity.h"

namespace Zorva::TicketPresentation {

// The result refers into the ticket or its content, so it must not outlive them.
const NullableString& DisplayTitle(const AccountTicketItemEntity& ticket) {
    return ticket.CMSData ? ticket.CMSData->ShowTitle : ticket.TicketTitle;
}

std::optional<DateTime> Date(const AccountTicketItemEntity& ticket) {
    return ticket.HasReservationId ? ticket.ReservationStartTime : ticket.TicketExpiration;
}

} // namespace Zorva::TicketPresentation
