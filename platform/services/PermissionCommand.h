#pragma once

#include "platform/engine/Ref.h"

namespace Zorva {

class ScriptCommands;
class SettablePermissions;

// The automation's permission answers, registered by whoever owns the permission service:
//   permission camera|location|NAME granted|denied|ask   sets the permission's state
//   permission answer granted|denied                    what the user answers when asked
void RegisterPermissionCommand(ScriptCommands& commands, SettablePermissions& permissions,
                               LifeTokenPtr owner);

} // namespace Zorva
