#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class ServiceClock;

// Signs a registered card app in again ({"Email", "AccountToken", "AppToken"}): the tokens must be those of
// one live registration of the e-mail's account. Answers the whole profile.
class LoginByZorvaTokenOperation {
public:
    LoginByZorvaTokenOperation(AccountStore& accounts, const ServiceClock& clock);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
    const ServiceClock& _clock;
};

} // namespace Zorva::Service
