#pragma once

#include "platform/base/Event.h"
#include "platform/services/BluetoothLowEnergyState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zorva {

// One advertisement heard: the manufacturer-specific data of one company, with the signal strength.
struct BeaconAdvertisement {
    std::string DeviceId; // the sender's address, or a simulator's name for it
    uint16_t CompanyId = 0;
    std::vector<uint8_t> Data; // after the company id
    int Rssi = 0;              // dBm
};

// What hears advertisements: a Bluetooth adapter (or a simulated one). BeaconRanger turns what its
// radios hear into ranging periods.
class IBeaconRadio {
public:
    virtual ~IBeaconRadio() = default;

    // The adapter's state; nullopt when this radio has nothing to say (a simulator not in use).
    virtual std::optional<BluetoothLowEnergyState> State() const = 0;
    // Start watching the adapter's state (idempotent).
    virtual void StartWatching() = 0;
    virtual void StartDiscovery() = 0;
    virtual void StopDiscovery() = 0;
    virtual void RequestPowerOn() = 0;
    // Hands over what arrived since the last call; main thread, once a frame. now: runtime seconds.
    virtual void Poll(double now) = 0;

    // Raised inside Poll.
    Event<const BeaconAdvertisement&> OnAdvertisement;
};

} // namespace Zorva
