#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class ServiceClock;

// Checks a typed validation code ({"Email", "AccountToken", "ValidationCode"}). A right one registers the
// card app on the account and answers the whole profile with the new registration's tokens.
class VerifyValidationCodeOperation {
public:
    VerifyValidationCodeOperation(AccountStore& accounts, const ServiceClock& clock);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
    const ServiceClock& _clock;
};

} // namespace Zorva::Service
