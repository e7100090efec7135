#pragma once

#include "platform/engine/ScriptCommands.h"

#include <string>

namespace Zorva {

class Runtime;

// What a command that drives one of the local service's loopback pages does: posts a JSON body to the
// page and has the script wait until the service took it (HTTP 200). An answer of another status is
// logged once with the service's reason ("<command>: the service refused: ..."), and the wait runs out
// with `refusedMessage`.
ScriptResult PostToLocalService(Runtime& runtime, const std::string& url, const std::string& body,
                                const std::string& command, const std::string& refusedMessage);

} // namespace Zorva
