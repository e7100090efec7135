#pragma once

#include "platform/engine/ScriptCommands.h"

#include <string>

namespace Zorva {

class Runtime;

// Posts a JSON body to one of the local service's loopback-only admin pages and has the script wait
// until the service answers 200; anything else is logged (with what it was for) and the wait runs out.
ScriptResult PostToLocalService(Runtime& runtime, const std::string& url, std::string body,
                                const std::string& purpose, const std::string& timeoutMessage);

} // namespace Zorva
