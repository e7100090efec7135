#pragma once

#include <string>

namespace Zorva {

class ScriptRunner;

// The automation's "type-outbox-code EMAIL [TIMEOUT]": reads the newest validation code sent to
// the account from the local service's loopback-only outbox page and types it into the focused
// field, as the visitor would copy it from the e-mail or text message.
void RegisterOutboxCommand(ScriptRunner& script, const std::string& serviceOrigin);

} // namespace Zorva
