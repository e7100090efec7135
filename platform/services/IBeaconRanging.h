#pragma once

#include "platform/base/Event.h"
#include "platform/services/BluetoothLowEnergyState.h"

#include <string>
#include <vector>

namespace Zorva {

// A group of iBeacons to range: every beacon of the UUID, narrowed to one major (and minor) when
// they are not 0.
struct BeaconRegion {
    std::string Name;
    std::string Uuid;
    int Major = 0;
    int Minor = 0;
};

// One beacon heard in one ranging period. Accuracy is the estimated distance in metres (smaller
// is closer), from the smoothed signal strength and the beacon's measured power at one metre.
struct RangedBeacon {
    std::string Uuid; // lower-case, 8-4-4-4-12
    int Major = 0;
    int Minor = 0;
    double Accuracy = 0;
    double Rssi = 0;       // smoothed, dBm
    int MeasuredPower = 0; // dBm at one metre
};

// Bluetooth beacon ranging with the adapter's state. Everything is delivered on the main thread,
// in the frame's input phase.
class IBeaconRanging {
public:
    virtual ~IBeaconRanging() = default;

    // Replaces the regions ranged.
    virtual void SetRegions(std::vector<BeaconRegion> regions) = 0;
    virtual const std::vector<BeaconRegion>& Regions() const = 0;
    // Starts ranging the regions, or starts it again from a fresh period.
    virtual void StartRanging() = 0;
    virtual void StopRanging() = 0;
    virtual bool IsRanging() const = 0;

    virtual BluetoothLowEnergyState State() const = 0;
    // Starts watching the adapter; OnStateChanged follows its changes from then on.
    virtual void InitialiseStateService() = 0;
    // Asks for the adapter to be switched on (the answer arrives as a state change, if at all).
    virtual void RequestEnable() = 0;

    // After each ranging period while ranging: the beacons of the regions heard in it (possibly none).
    Event<const std::vector<RangedBeacon>&> OnRangingPeriod;
    Event<BluetoothLowEnergyState> OnStateChanged;
};

} // namespace Zorva
