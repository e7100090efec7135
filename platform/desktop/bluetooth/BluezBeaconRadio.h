#pragma once

#include "platform/services/IBeaconRadio.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Zorva {

class DbusThread;

// The desktop's Bluetooth adapter through BlueZ on the system bus: low-energy discovery, and each
// device's manufacturer data and signal strength as BlueZ updates them. The bus is spoken to on
// its own thread; what it hears is handed over in Poll. Without a bus, BlueZ or an adapter the
// state is "unsupported" (logged once) and nothing else happens.
class BluezBeaconRadio final : public IBeaconRadio {
public:
    struct Settings {
        // Empty: the system bus. Otherwise a bus address (tests run a bus of their own).
        std::string BusAddress;
    };

    BluezBeaconRadio() : BluezBeaconRadio(Settings{}) {}
    explicit BluezBeaconRadio(Settings settings);
    ~BluezBeaconRadio() override;
    BluezBeaconRadio(const BluezBeaconRadio&) = delete;
    BluezBeaconRadio& operator=(const BluezBeaconRadio&) = delete;

    std::optional<BluetoothLowEnergyState> State() const override { return _state; }
    void StartWatching() override {}
    void StartDiscovery() override;
    void StopDiscovery() override;
    void RequestPowerOn() override;
    void Poll(double now) override;

private:
    class Bus;
    struct Inbox {
        std::mutex Mutex;
        std::vector<BluetoothLowEnergyState> States;
        std::vector<BeaconAdvertisement> Advertisements;
    };

    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::shared_ptr<Bus> _bus;
    std::unique_ptr<DbusThread> _thread;
    BluetoothLowEnergyState _state = BluetoothLowEnergyState::Unknown;
};

} // namespace Zorva
