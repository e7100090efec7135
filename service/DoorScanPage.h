#pragma once

#include "service/OperationTable.h"

#include <string>

namespace Zorva::Service {

class ServiceClock;
class TicketStore;

// /admin/scan, the door scanner's page (loopback peers only, like the outbox): POST {"Barcode",
// "Venue"?} marks the ticket with that barcode used at the venue ("Main Entrance" unless given) now.
// Answers 200 with {"TicketId", "ScannedVenue", "ScanDateTime"}; 409 with the same when it was used
// before (nothing changes); 404 for a barcode of no ticket; 400 with a plain-text reason for a body it
// cannot take.
class DoorScanPage {
public:
    static constexpr const char* DefaultVenue = "Main Entrance";
    static constexpr std::size_t MaxVenueLength = 80;

    // `logLine` says what happened, naming the ticket by id (a barcode lets its holder in).
    static OperationResult Scan(TicketStore& tickets, const ServiceClock& clock, const std::string& body,
                                std::string& logLine);
};

} // namespace Zorva::Service
