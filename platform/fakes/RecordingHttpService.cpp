/*
 * Records each request, then passes it to Inner or returns a transfer that has already failed.
 */
#include "platform/fakes/RecordingHttpService.h"

namespace Zorva {

namespace {

class UnansweredTransfer final : public HttpTransfer {
public:
    // Finished on construction, so it needs no Poll.
    UnansweredTransfer() { Finish(NetworkFailure, "no server answers the test's HTTP client"); }
};

} // namespace

std::shared_ptr<HttpTransfer> RecordingHttpService::Send(HttpRequest request) {
    Sent.push_back(request);
    if (Inner)
        return Inner->Send(std::move(request));
    return std::make_shared<UnansweredTransfer>();
}

void RecordingHttpService::Poll() {
    if (Inner)
        Inner->Poll();
}

} // namespace Zorva
