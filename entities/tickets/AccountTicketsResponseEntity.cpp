/*
 * Generates the codec of the ticket lists and sums them up in one line for the log.
 */
#include "entities/tickets/AccountTicketsResponseEntity.h"

#include "entities/account/LogDigestText.h"
#include "platform/json/Json.h"

namespace Zorva {

std::string AccountTicketsResponseEntity::LogDigest() const {
    using namespace LogDigestText;
    size_t issued = 0;
    // Null elements and tickets without a barcode are not counted as issued but stay in the list's
    // size: two with barcodes, one without and one null give 4 available, 2 issued.
    for (const auto& ticket : TicketsAvailable)
        issued += ticket && !ticket->Barcode.IsEmpty() ? 1 : 0;
    return "ResponseCode " + std::to_string(ResponseCode) + "; " + Count(TicketsInUse.size(), "ticket") +
           " in use; " + Count(TicketsAvailable.size(), "ticket") + " available (" + std::to_string(issued) +
           " issued); " + Count(TicketsReservable.size(), "ticket") + " reservable; " +
           Count(TicketsUsedSent.size(), "ticket") + " used or sent; " + Count(TicketHistory.size(), "item") +
           " in the history";
}

template struct JsonCodec<AccountTicketsResponseEntity>;

} // namespace Zorva
