/*
 * Starts the request at once and returns without waiting for it; the outcome is found later by the
 * Until closure, which the script's wait calls again and again. That closure shares the transfer
 * and a logged-already flag with its copies.
 */
#include "app/LocalServicePost.h"

#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IHttpService.h"

#include <memory>

namespace Zorva {

namespace {

// Loopback answers at once; a refusal is logged and ends the run when this runs out.
constexpr double AnswerSeconds = 5;

} // namespace

ScriptResult PostToLocalService(Runtime& runtime, const std::string& url, std::string body,
                                const std::string& purpose, const std::string& timeoutMessage) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = url;
    request.Headers = {{"Content-Type", "application/json"}};
    request.SetBody(std::move(body));
    auto transfer = runtime.Services().Get<IHttpService>().Send(std::move(request));
    auto isReported = std::make_shared<bool>(false);

    ScriptResult r;
    r.Then.Until = [transfer, isReported, purpose] {
        // Three cases: still under way keeps waiting, 200 ends the wait, and any other end stays
        // false, so the script line fails by time-out after AnswerSeconds.
        if (!transfer->IsDone())
            return false;
        if (transfer->ResponseCode() == 200)
            return true;
        // A failed transfer is looked at again on each later check; the flag keeps it to one log
        // line.
        if (!*isReported) {
            *isReported = true;
            Log::Error(purpose + ": " + (transfer->IsNetworkError() ? transfer->Error() : transfer->Body()));
        }
        return false;
    };
    r.Then.TimeoutSeconds = AnswerSeconds;
    r.Then.TimeoutMessage = timeoutMessage;
    return r;
}

} // namespace Zorva
