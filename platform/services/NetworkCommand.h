#pragma once

#include "platform/engine/Ref.h"

namespace Zorva {

class IReachability;
class ScriptCommands;

// The automation's "network offline|carrier|local|auto", registered by whoever owns the
// reachability checker: forces what the checker reports, or lets it measure again.
void RegisterNetworkCommand(ScriptCommands& commands, IReachability& reachability, LifeTokenPtr owner);

} // namespace Zorva
