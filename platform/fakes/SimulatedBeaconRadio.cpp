/*
 * Keeps one entry for each UUID, major and minor placed, and raises advertisements from Poll
 * alone. Placing or removing a beacon only edits the list, so listeners notice it through later
 * polls, or through their absence.
 */
#include "platform/fakes/SimulatedBeaconRadio.h"

#include <algorithm>

namespace Zorva {

void SimulatedBeaconRadio::RequestPowerOn() {
    ++_enableRequests;
    // Only a powered-off adapter can be switched on this way; with no state, or unsupported or
    // unauthorized, just the count rises.
    if (AcceptEnableRequests && _state && *_state == BluetoothLowEnergyState::PoweredOff)
        _state = BluetoothLowEnergyState::PoweredOn;
}

void SimulatedBeaconRadio::PlaceBeacon(const IBeaconFrame& frame, int rssi) {
    if (!_state)
        _state = BluetoothLowEnergyState::PoweredOn;
    for (Placed& placed : _beacons) {
        if (placed.Frame.Uuid == frame.Uuid && placed.Frame.Major == frame.Major &&
            placed.Frame.Minor == frame.Minor) {
            // LastSent is kept, so a new strength does not make the beacon advertise early.
            placed.Frame = frame;
            placed.Rssi = rssi;
            return;
        }
    }
    _beacons.push_back({frame, rssi});
}

void SimulatedBeaconRadio::RemoveBeacon(const BeaconUuid& uuid, uint16_t major, uint16_t minor) {
    std::erase_if(_beacons, [&](const Placed& p) {
        return p.Frame.Uuid == uuid && p.Frame.Major == major && p.Frame.Minor == minor;
    });
}

void SimulatedBeaconRadio::Poll(double now) {
    const bool on =
        _state == BluetoothLowEnergyState::PoweredOn || _state == BluetoothLowEnergyState::IBeaconOnly;
    if (!_discovering || !on)
        return;
    for (Placed& placed : _beacons) {
        // With the 0.1 s interval, a beacon sent at 2.00 is skipped at 2.05 and sent at 2.15; a
        // long gap still gives one advertisement, not several.
        if (now - placed.LastSent < AdvertisingIntervalSeconds)
            continue;
        placed.LastSent = now;
        BeaconAdvertisement advertisement;
        advertisement.DeviceId = "simulated:" + FormatBeaconUuid(placed.Frame.Uuid) + "-" +
                                 std::to_string(placed.Frame.Major) + "-" +
                                 std::to_string(placed.Frame.Minor);
        advertisement.CompanyId = AppleCompanyId;
        advertisement.Data = EncodeIBeaconManufacturerData(placed.Frame);
        advertisement.Rssi = placed.Rssi;
        OnAdvertisement.Raise(advertisement);
    }
}

} // namespace Zorva
