#pragma once

#include <string>

namespace Zorva {

class Runtime;

// The automation's "service-fault OPERATION FAULT [COUNT] [SECONDS]", one of the local service's
// commands: arms a fault on the service's switchboard (its loopback-only /admin/faults) so that the
// operation's next COUNT calls (1) answer 401, 500, an empty body, invalid JSON, members of the wrong type, a
// missing member, a stall of SECONDS (2), a trickle over SECONDS, or a huge body; "none" disarms it. Waits
// until the service has taken it.
void RegisterServiceFaultCommand(Runtime& runtime, const std::string& serviceOrigin);

} // namespace Zorva
