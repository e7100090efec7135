#pragma once

namespace Zorva::Service {

class OperationTable;
class ServiceStore;
class AccountStore;
class ServiceClock;
class RequestLog;
class InAppMessageBoard;

// Gives every operation the service serves its handler. The server and the fuzz target of the
// requests both serve exactly this set.
void ServeOperations(OperationTable& operations, ServiceStore& store, AccountStore& accounts,
                     ServiceClock& clock, RequestLog& log, InAppMessageBoard& messages);

} // namespace Zorva::Service
