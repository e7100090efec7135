#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class TicketStore;

// Whether a ticket of the caller's account has been used at the door ({"Email", "VisualId"}: the
// ticket's barcode). A barcode of no ticket of that account answers 30, not scanned.
class CheckIfTicketHasBeenScannedOperation {
public:
    CheckIfTicketHasBeenScannedOperation(const AccountStore& accounts, const TicketStore& tickets);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
    const TicketStore& _tickets;
};

} // namespace Zorva::Service
