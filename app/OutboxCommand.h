#pragma once

#include <string>

namespace Zorva {

class Runtime;

// The automation's "type-outbox-code EMAIL [TIMEOUT]", one of the local service's commands:
// reads the newest validation code sent to the account from the service's loopback-only outbox
// page and types it into the focused field, as the visitor would copy it from the e-mail or text
// message.
void RegisterOutboxCommand(Runtime& runtime, const std::string& serviceOrigin);

} // namespace Zorva
