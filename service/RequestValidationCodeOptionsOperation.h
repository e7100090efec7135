#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class ServiceClock;

// Looks up the account of a typed e-mail address ({"Email"}) and answers where a validation code can
// go: the account's e-mail and the last digits of its holder's text-capable phones, with a fresh token
// for the sign-in that the later steps present as "AccountToken".
class RequestValidationCodeOptionsOperation {
public:
    RequestValidationCodeOptionsOperation(AccountStore& accounts, const ServiceClock& clock);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
    const ServiceClock& _clock;
};

} // namespace Zorva::Service
