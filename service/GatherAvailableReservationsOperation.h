#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class ServiceClock;
class TicketStore;

// The time slots of the institution a member can reserve ({"Email", "ReservationTypeIds": [int],
// "StartDate", "EndDate"}): the slots of those types that start on a day from the start's day to the
// end's day, whose sale has begun, in start order. Slots already off sale and sold-out ones are
// listed too: the app leaves out what it cannot offer. The e-mail must be of an account.
class GatherAvailableReservationsOperation {
public:
    GatherAvailableReservationsOperation(const AccountStore& accounts, const TicketStore& tickets,
                                         const ServiceClock& clock);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
    const TicketStore& _tickets;
    const ServiceClock& _clock;
};

} // namespace Zorva::Service
