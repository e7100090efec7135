#pragma once

#include <string>

namespace Zorva {

class Runtime;

// The automation's "scan-ticket BARCODE [VENUE]", one of the local service's commands: marks the ticket
// with that barcode used at the venue (the service's main entrance without one), as a door scanner would,
// through the service's loopback-only /admin/scan. Waits until the service has taken it; a barcode of no
// ticket, or a ticket used before, fails the line.
void RegisterScanTicketCommand(Runtime& runtime, const std::string& serviceOrigin);

} // namespace Zorva
