#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class RequestLog;
class ServiceClock;

// Keeps what a registered card app reports of itself ({"Email", "AppId", "AppDetails": {"Id", "Token",
// "DeviceUUID", "AppSettings", "DeviceNickname", "AppVersion"}}): with the registration's app token as
// `Token` the device details are stored; with the token "unregister" the registration is withdrawn, so
// its tokens sign in no more. Answers a JSON string that says what became of the request.
class UpdateZorvaDetailsOperation {
public:
    static constexpr const char* UnregisterToken = "unregister";

    UpdateZorvaDetailsOperation(AccountStore& accounts, const ServiceClock& clock, RequestLog& log);

    OperationResult operator()(const OperationRequest& request) const;

private:
    AccountStore& _accounts;
    const ServiceClock& _clock;
    RequestLog& _log;
};

} // namespace Zorva::Service
