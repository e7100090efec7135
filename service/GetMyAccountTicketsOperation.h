#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class ServiceClock;
class TicketStore;

// The account's tickets in the five lists of the answer ({"Email", "AccountId"}: the id must be the
// e-mail's account's), their dates resolved on the service's day.
class GetMyAccountTicketsOperation {
public:
    GetMyAccountTicketsOperation(const AccountStore& accounts, const TicketStore& tickets,
                                 const ServiceClock& clock);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
    const TicketStore& _tickets;
    const ServiceClock& _clock;
};

} // namespace Zorva::Service
