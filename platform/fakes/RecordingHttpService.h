#pragma once

#include "platform/services/IHttpService.h"

#include <vector>

namespace Zorva {

// Keeps a copy of every request it is sent. With an Inner client (a real one, talking to a server
// the test runs) it passes each request on; without one it answers each at once as a network
// error, as a client that reaches no server would.
class RecordingHttpService final : public IHttpService {
public:
    std::shared_ptr<HttpTransfer> Send(HttpRequest request) override;
    void Poll() override;

    IHttpService* Inner = nullptr;
    std::vector<HttpRequest> Sent;
};

} // namespace Zorva
