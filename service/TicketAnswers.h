#pragma once

#include "service/RecordTable.h"
#include "service/ResponseCode.h"
#include "service/TicketRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

// The JSON texts of the ticket answers, member for member in the order the app's records declare them
// (tickets and slots as RecordTables sends them).
class TicketAnswers {
public:
    // {"ResponseCode", "ResponseMessage", "TicketsAvailable", "TicketsReservable", "TicketsInUse",
    // "TicketsUsedSent", "TicketHistory"}: each ticket in the list it is kept in, in the account's order.
    static std::string Tickets(ResponseCode code, std::string_view message,
                               const std::vector<TicketRecord>& tickets, const WireContext& context);
    // {"ResponseCode", "WasTicketScanned"}
    static std::string Scanned(ResponseCode code, bool wasScanned);
    // {"ResponseCode", "ResponseMessage", "IssuedTicketIds"}: more than the app reads, for the tests.
    static std::string Issued(ResponseCode code, std::string_view message, const std::vector<int>& ticketIds);
    // {"AvailableReservations": [slot…]}: the app's answer record has no response code.
    static std::string Reservations(const std::vector<SlotRecord>& slots, const WireContext& context);
    // {"ResponseCode", "ResponseMessage", "SharedTicketIds"}: more than the app reads, for the tests.
    static std::string Shared(ResponseCode code, std::string_view message, const std::vector<int>& ticketIds);
    // {"ResponseCode", "ResponseMessage", "Barcodes": [{"Barcode", "SKU"}]}
    static std::string Barcodes(ResponseCode code, std::string_view message,
                                const std::vector<ProductBarcodeRecord>& products,
                                const WireContext& context);
};

} // namespace Zorva::Service
