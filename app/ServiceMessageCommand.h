#pragma once

#include <string>

namespace Zorva {

class Runtime;

// The automation's "service-message EMAIL TITLE [TEXT] [LINK]", one of the local service's commands: posts a
// new in-app message to that account (the service's loopback-only /admin/messages) and waits until
// the service has taken it.
void RegisterServiceMessageCommand(Runtime& runtime, const std::string& serviceOrigin);

} // namespace Zorva
