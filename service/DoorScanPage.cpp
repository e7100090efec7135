/*
 * Handles a scan at the door: checks the body, settles the venue, has the ticket store mark the
 * ticket, and turns the store's outcome into an HTTP status. The store makes the decision and
 * fills in the ticket record, which both the answer and the log line are built from. A refused
 * body or a failed store leaves the log line as the caller passed it.
 */
#include "service/DoorScanPage.h"

#include "service/RequestFields.h"
#include "service/ServiceClock.h"
#include "service/ServiceDateTime.h"
#include "service/TicketStore.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

OperationResult Refuse(const std::string& reason) {
    return OperationResult{400, reason + "\n", "text/plain; charset=utf-8"};
}

OperationResult Answer(int status, const TicketRecord& ticket) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    answer["TicketId"] = ticket.TicketId;
    answer["ScannedVenue"] = ticket.ScannedVenue.value_or("");
    answer["ScanDateTime"] = ticket.ScanDateTime.value_or("");
    // The replace handler puts a substitute character in place of invalid UTF-8; the default
    // handler would throw instead.
    return OperationResult{status,
                           answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                           "application/json; charset=utf-8"};
}

} // namespace

OperationResult DoorScanPage::Scan(TicketStore& tickets, const ServiceClock& clock, const std::string& body,
                                   std::string& logLine) {
    std::string barcode, venue;
    if (!RequestFields::Read(body, {{"Barcode", &barcode}, {"Venue", &venue}})) {
        return Refuse("the body must be a JSON object whose \"Barcode\" and \"Venue\" are strings");
    }
    // Trimming comes before the emptiness test, so a venue of blanks only also becomes the default
    // one.
    venue = RequestFields::Trim(venue);
    if (venue.empty()) {
        venue = DefaultVenue;
    }
    // Counts bytes, not characters: 40 two-byte letters are 80 bytes and just fit, 41 do not.
    if (venue.size() > MaxVenueLength) {
        return Refuse("\"Venue\" must be at most " + std::to_string(MaxVenueLength) + " bytes");
    }
    TicketRecord ticket;
    switch (tickets.MarkScanned(barcode, venue, ServiceDateTime::FromSeconds(clock.Seconds()), ticket)) {
    case TicketStore::Scan::Scanned:
        logLine = "Door: ticket " + std::to_string(ticket.TicketId) + " scanned at " + venue;
        return Answer(200, ticket);
    // The same body as a first scan under another status, so the scanner can show where and when
    // the ticket was used.
    case TicketStore::Scan::AlreadyScanned:
        logLine = "Door: ticket " + std::to_string(ticket.TicketId) + " was used before";
        return Answer(409, ticket);
    case TicketStore::Scan::Unknown:
        logLine = "Door: no ticket has that barcode";
        return OperationResult{404, "no ticket has that barcode\n", "text/plain; charset=utf-8"};
    case TicketStore::Scan::Failed:
        break;
    }
    return OperationResult::Empty(500);
}

} // namespace Zorva::Service
