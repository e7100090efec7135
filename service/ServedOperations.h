#pragma once

namespace Zorva::Service {

class OperationTable;
class ServiceStore;
class AccountStore;
class TicketStore;
class BadgeStore;
class TourCatalogue;
class ServiceClock;
class RequestLog;
class InAppMessageBoard;

// Gives every operation the service serves its handler. The server and the fuzz target of the
// requests both serve exactly this set.
void ServeOperations(OperationTable& operations, ServiceStore& store, AccountStore& accounts,
                     TicketStore& tickets, BadgeStore& badges, const TourCatalogue& tours,
                     ServiceClock& clock, RequestLog& log, InAppMessageBoard& messages);

} // namespace Zorva::Service
