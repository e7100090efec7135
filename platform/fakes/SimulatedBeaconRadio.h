#pragma once

#include "platform/services/IBeaconFrame.h"
#include "platform/services/IBeaconRadio.h"

#include <optional>
#include <vector>

namespace Zorva {

// A Bluetooth adapter that hears the beacons a test or the automation places "in range", each
// advertising its iBeacon frame at a given signal strength. It has no state until one is set (so
// a real adapter beside it keeps the say until then); placing a beacon switches it on if it had
// none. It hears only while discovering and powered on.
class SimulatedBeaconRadio final : public IBeaconRadio {
public:
    std::optional<BluetoothLowEnergyState> State() const override { return _state; }
    void StartWatching() override { _watching = true; }
    void StartDiscovery() override { _discovering = true; }
    void StopDiscovery() override { _discovering = false; }
    void RequestPowerOn() override;
    void Poll(double now) override;

    void SetState(std::optional<BluetoothLowEnergyState> state) { _state = state; }
    // In range with this signal strength (dBm), or a new strength for a beacon already there.
    void PlaceBeacon(const IBeaconFrame& frame, int rssi);
    void RemoveBeacon(const BeaconUuid& uuid, uint16_t major, uint16_t minor);
    void RemoveAllBeacons() { _beacons.clear(); }

    bool IsDiscovering() const { return _discovering; }
    bool IsWatching() const { return _watching; }
    int EnableRequests() const { return _enableRequests; }
    // Whether a request to switch on is followed (a person accepting the system's question).
    bool AcceptEnableRequests = false;
    // Each beacon advertises this often.
    double AdvertisingIntervalSeconds = 0.1;

private:
    struct Placed {
        IBeaconFrame Frame;
        int Rssi = 0;
        double LastSent = -1e9;
    };

    std::optional<BluetoothLowEnergyState> _state;
    std::vector<Placed> _beacons;
    bool _watching = false;
    bool _discovering = false;
    int _enableRequests = 0;
};

} // namespace Zorva
