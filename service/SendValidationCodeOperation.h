#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class RequestLog;
class ServiceClock;

// Sends a new validation code for a sign-in ({"Email", "AccountToken", "SenderEmail", "PhoneNumber"}) to
// the account's e-mail ("Email" set) or to one of its text-capable phones ("PhoneNumber" set, as the
// options revealed it or in full). Delivery is the local outbox: the log says a code went out, the
// outbox page holds the code.
class SendValidationCodeOperation {
public:
    SendValidationCodeOperation(AccountStore& accounts, const ServiceClock& clock, RequestLog& log);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
    const ServiceClock& _clock;
    RequestLog& _log;
};

} // namespace Zorva::Service
