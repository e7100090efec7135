#pragma once

namespace Zorva {

// The Bluetooth adapter's state as beacon ranging reports it (the values are the ranging
// component's own numbering).
enum class BluetoothLowEnergyState : int {
    Unknown = 0,
    Resetting = 1,
    Unsupported = 2,
    Unauthorized = 3,
    PoweredOff = 4,
    PoweredOn = 5,
    TurningOff = 6,
    TurningOn = 7,
    IBeaconOnly = 255,
};

// "UNKNOWN", "POWERED_ON", ...; a value outside the table gives its number.
const char* BluetoothStateName(BluetoothLowEnergyState state);

} // namespace Zorva
