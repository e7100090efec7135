#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class TicketStore;

// The codes to show for product codes ({"Email", "AccountToken", "SKUs": [...]}: the token must be of a
// live registration of the e-mail's account). Unknown SKUs are left out of the answer.
class GetBarcodeBySkuOperation {
public:
    GetBarcodeBySkuOperation(const AccountStore& accounts, const TicketStore& tickets);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
    const TicketStore& _tickets;
};

} // namespace Zorva::Service
