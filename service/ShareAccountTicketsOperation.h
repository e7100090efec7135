#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class RequestLog;
class ServiceClock;
class TicketStore;

// Sends issued tickets of the caller's account to another person ({"Email", "AccountId",
// "SharedDestination": {"Email"} or {"PhoneNumber"}, "SharedTicketIds": [int]}: the id must be the
// e-mail's account's). The destination's e-mail address wins over its number; a number must have 10
// digits. The tickets move to the account's used and sent list (see TicketStore::Share) and a message
// naming them goes to the outbox. The log names the account and the tickets, never the destination.
class ShareAccountTicketsOperation {
public:
    ShareAccountTicketsOperation(AccountStore& accounts, TicketStore& tickets, const ServiceClock& clock,
                                 RequestLog& log);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
    TicketStore& _tickets;
    const ServiceClock& _clock;
    RequestLog& _log;
};

} // namespace Zorva::Service
