/*
 * Adds one command to the runtime's table. Running it checks the words, sends a single GET and
 * returns a wait whose closure goes through three stages over several checks: transfer under way,
 * code typed, wait over. The stages live in a shared State, because the command's handler has
 * returned long before the last check.
 */
#include "app/OutboxCommand.h"

#include "platform/base/TextCase.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/engine/ScriptNumber.h"
#include "platform/json/JsonValue.h"
#include "platform/services/IHttpService.h"

#include <memory>

namespace Zorva {

namespace {

// The newest code sent to the account, or empty.
std::string NewestCode(const std::string& body, const std::string& email) {
    auto parsed = JsonValue::Parse(body);
    // A body that is not a JSON array, such as an error page, counts as no code, so the wait goes
    // on to its time-out.
    if (!parsed || !parsed.Value.IsArray())
        return {};
    std::string newestTime, code;
    for (const auto& message : parsed.Value.AsArray()) {
        const JsonValue* to = message.Find("AccountEmail");
        const JsonValue* time = message.Find("Time");
        const JsonValue* sent = message.Find("Code");
        if (!to || !time || !sent || !EqualsIgnoreCase(to->AsString(), email))
            continue;
        // Times are compared as text: "10:05" beats "09:59". The first match is taken whatever its
        // time, and of two equal times the earlier entry stays.
        if (code.empty() || time->AsString() > newestTime) {
            newestTime = time->AsString();
            code = sent->AsString();
        }
    }
    return code;
}

// The optional time-out, the third word.
bool ReadTimeout(const ScriptLine& l, double& timeout, std::string& why) {
    // With two words the time-out is left untouched and the read counts as good, so the caller's
    // default of 10 stands.
    return l.Words.size() < 3 || ScriptNumber::ReadSeconds(l.Words[2], "TIMEOUT-SECONDS", timeout, why);
}

} // namespace

void RegisterOutboxCommand(Runtime& runtime, const std::string& serviceOrigin) {
    runtime.Commands().Register(
        "type-outbox-code", "type-outbox-code EMAIL [TIMEOUT-SECONDS]",
        [&runtime, serviceOrigin](const ScriptLine& l) {
            double timeout = 10;
            if (l.Words.size() < 2 || l.Words.size() > 3)
                return ScriptResult::Fail("usage");
            if (std::string why; !ReadTimeout(l, timeout, why))
                return ScriptResult::Fail(why);
            if (serviceOrigin.empty())
                return ScriptResult::Fail("no local service configured");
            struct State {
                std::shared_ptr<HttpTransfer> Transfer;
                bool Typed = false;
            };
            auto state = std::make_shared<State>();
            HttpRequest request;
            request.Method = HttpMethod::Get;
            // The origin must end with a slash, since the page name is appended as it is.
            request.Url = serviceOrigin + "outbox";
            state->Transfer = runtime.Services().Get<IHttpService>().Send(request);
            std::string email = l.Words[1];
            ScriptResult r;
            r.Then.Until = [&runtime, state, email] {
                if (state->Typed)
                    return true; // the text reached the field in the frame after it was typed
                if (!state->Transfer->IsDone())
                    return false;
                std::string code = NewestCode(state->Transfer->Body(), email);
                if (code.empty())
                    return false; // keeps waiting; the time-out reports it
                runtime.GetInput().TypeText(code);
                // Stops a later check from typing the code twice, while the false below holds the
                // script for one more check.
                state->Typed = true;
                return false;
            };
            r.Then.TimeoutSeconds = timeout;
            r.Then.TimeoutMessage = "no code for " + email + " in the service's outbox";
            return r;
        });
}

} // namespace Zorva
