/*
 * Maps each adapter state to a fixed upper-case name. The results are string literals, so callers
 * can keep the pointer and must not free it.
 */
#include "platform/services/BluetoothLowEnergyState.h"

namespace Zorva {

const char* BluetoothStateName(BluetoothLowEnergyState state) {
    switch (state) {
    case BluetoothLowEnergyState::Unknown:
        return "UNKNOWN";
    case BluetoothLowEnergyState::Resetting:
        return "RESETTING";
    case BluetoothLowEnergyState::Unsupported:
        return "UNSUPPORTED";
    case BluetoothLowEnergyState::Unauthorized:
        return "UNAUTHORIZED";
    case BluetoothLowEnergyState::PoweredOff:
        return "POWERED_OFF";
    case BluetoothLowEnergyState::PoweredOn:
        return "POWERED_ON";
    case BluetoothLowEnergyState::TurningOff:
        return "TURNING_OFF";
    case BluetoothLowEnergyState::TurningOn:
        return "TURNING_ON";
    case BluetoothLowEnergyState::IBeaconOnly:
        return "IBEACON_ONLY";
    }
    // Reached only by a number cast to the enum that matches no case.
    return "UNKNOWN";
}

} // namespace Zorva
