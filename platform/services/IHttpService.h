#pragma once

#include "platform/services/HttpRequest.h"
#include "platform/services/HttpTransfer.h"

#include <memory>

namespace Zorva {

// HTTP client. Send never blocks and never throws: a request that cannot start comes back already done,
// as a network error. The runtime calls Poll once per frame on the main thread; it advances every
// transfer without waiting and is the only place their state changes.
class IHttpService {
public:
    virtual ~IHttpService() = default;

    virtual std::shared_ptr<HttpTransfer> Send(HttpRequest request) = 0;
    virtual void Poll() = 0;
};

} // namespace Zorva
