#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class RequestLog;
class ServiceClock;
class TicketStore;

// Issues tickets from the caller's membership benefits ({"Email", "AccountId", "IssueRequests":
// [{"BenefitId", "ReservationId"}]}: the id must be the e-mail's account's), all or none (see
// TicketStore::Issue). Answers the outcome and the new tickets' ids.
class IssueAccountTicketsOperation {
public:
    IssueAccountTicketsOperation(const AccountStore& accounts, TicketStore& tickets,
                                 const ServiceClock& clock, RequestLog& log);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
    TicketStore& _tickets;
    const ServiceClock& _clock;
    RequestLog& _log;
};

} // namespace Zorva::Service
