#pragma once

#include "platform/engine/Ref.h"

namespace Zorva {

class ScriptCommands;
class SimulatedBeaconRadio;
class SimulatedLocation;

// The automation's commands for the simulated devices, registered by whoever owns the simulator:
//   bluetooth on|off|unsupported|unauthorized|real   the simulated adapter's state ("real": none,
//                                                    so a real adapter beside it answers)
//   beacon UUID MAJOR MINOR RSSI|gone [POWER]        a beacon in range at RSSI dBm (measured power
//                                                    POWER at one metre, -59 unless given), or gone
//   position LAT LON|none|off|on                     the simulated position, none, or the location
//                                                    service switched off or on
void RegisterBeaconCommands(ScriptCommands& commands, SimulatedBeaconRadio& radio, LifeTokenPtr owner);
void RegisterPositionCommand(ScriptCommands& commands, SimulatedLocation& location, LifeTokenPtr owner);

} // namespace Zorva
