/*
 * Follows a Bluetooth adapter and the devices it hears over D-Bus, and turns them into adapter
 * states and beacon advertisements. Public calls post work to the D-Bus thread, where Bus keeps
 * its fields; Bus leaves what it learns in the Inbox, which Poll empties on its caller's thread.
 * Objects found at the start and objects announced later both go through Added. Discovery is split
 * into wish and fact: _discovering says it is wanted, _discoveryStarted that BlueZ accepted it, so
 * a request made before the adapter has power takes effect later.
 */
#include "platform/desktop/bluetooth/BluezBeaconRadio.h"

#include "platform/base/Log.h"
#include "platform/desktop/dbus/DbusThread.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sdbus-c++/sdbus-c++.h>
#include <vector>

namespace Zorva {

namespace {

constexpr const char* BluezService = "org.bluez";
constexpr const char* AdapterInterface = "org.bluez.Adapter1";
constexpr const char* DeviceInterface = "org.bluez.Device1";
constexpr const char* ObjectManagerInterface = "org.freedesktop.DBus.ObjectManager";
constexpr const char* PropertiesInterface = "org.freedesktop.DBus.Properties";

using Properties = std::map<std::string, sdbus::Variant>;
using Interfaces = std::map<std::string, Properties>;
using ManagedObjects = std::map<sdbus::ObjectPath, Interfaces>;

// What BlueZ's error names mean for ranging.
BluetoothLowEnergyState StateOfError(const sdbus::Error& error) {
    const std::string& name = error.getName();
    // Only a refusal for lack of rights gives Unauthorized; a missing service or any other error
    // name falls through to Unsupported.
    if (name == "org.freedesktop.DBus.Error.AccessDenied" || name == "org.bluez.Error.NotAuthorized" ||
        name == "org.bluez.Error.NotPermitted")
        return BluetoothLowEnergyState::Unauthorized;
    return BluetoothLowEnergyState::Unsupported;
}

} // namespace

// The adapter and its devices as BlueZ shows them; lives on the D-Bus thread only.
class BluezBeaconRadio::Bus {
public:
    explicit Bus(std::shared_ptr<Inbox> inbox) : _inbox(std::move(inbox)) {}

    // Subscribes before it asks for the existing objects, so one that appears in between is not
    // lost. Seeing an object twice does no harm: Added keeps the adapter it has, and device
    // properties overwrite the same record.
    void Connect(sdbus::IConnection& connection) {
        _connection = &connection;
        _manager = sdbus::createProxy(connection, BluezService, "/");
        _manager->uponSignal("InterfacesAdded")
            .onInterface(ObjectManagerInterface)
            .call([this](const sdbus::ObjectPath& path, const Interfaces& interfaces) {
                Added(path, interfaces);
            });
        _manager->uponSignal("InterfacesRemoved")
            .onInterface(ObjectManagerInterface)
            .call([this](const sdbus::ObjectPath& path, const std::vector<std::string>& interfaces) {
                if (path == _adapterPath &&
                    std::find(interfaces.begin(), interfaces.end(), AdapterInterface) != interfaces.end()) {
                    _adapter.reset();
                    // An empty path lets Added take the next adapter that appears; _discovering is
                    // left as it is, so discovery resumes there once it has power.
                    _adapterPath.clear();
                    _discoveryStarted = false;
                    SetState(BluetoothLowEnergyState::Unsupported, "the adapter went");
                }
                _devices.erase(path);
            });
        _manager->finishRegistration();
        // One match covers the adapter and every device, so devices need no proxy of their own;
        // PropertiesChanged sorts the signals by interface.
        _match = connection.addMatch(std::string("type='signal',sender='") + BluezService + "',interface='" +
                                         PropertiesInterface + "',member='PropertiesChanged'",
                                     [this](sdbus::Message& message) { PropertiesChanged(message); });
        ManagedObjects objects;
        try {
            _manager->callMethod("GetManagedObjects")
                .onInterface(ObjectManagerInterface)
                .storeResultsTo(objects);
        } catch (const sdbus::Error& error) {
            const bool absent = error.getName() == "org.freedesktop.DBus.Error.ServiceUnknown" ||
                                error.getName() == "org.freedesktop.DBus.Error.NameHasNoOwner";
            SetState(StateOfError(error), absent ? "BlueZ is not running" : DbusThread::Describe(error));
            return;
        }
        for (const auto& [path, interfaces] : objects)
            Added(path, interfaces);
        // Added sets the path for the first adapter it meets, so an empty one here means none was
        // found.
        if (_adapterPath.empty())
            SetState(BluetoothLowEnergyState::Unsupported, "no Bluetooth adapter");
    }

    void NoBus(const sdbus::Error& error) {
        SetState(BluetoothLowEnergyState::Unsupported, "no system bus: " + error.getMessage());
    }

    void Release() {
        _adapter.reset();
        _manager.reset();
        _match = {};
    }

    // Also called by AdapterProperties. The wish is recorded before the early return, so a call
    // without a powered adapter is made good when power comes.
    void StartDiscovery() {
        _discovering = true;
        if (!_adapter || !_powered || _discoveryStarted)
            return;
        try {
            // DuplicateData asks for manufacturer data each time it is heard, even unchanged, so
            // that a still beacon keeps giving fresh readings.
            _adapter->callMethod("SetDiscoveryFilter")
                .onInterface(AdapterInterface)
                .withArguments(Properties{{"Transport", sdbus::Variant(std::string("le"))},
                                          {"DuplicateData", sdbus::Variant(true)}});
            _adapter->callMethod("StartDiscovery").onInterface(AdapterInterface);
            _discoveryStarted = true;
            Log::Info("Bluetooth: low-energy discovery started");
        } catch (const sdbus::Error& error) {
            // _discoveryStarted stays false, so the next property change of the powered adapter
            // tries again.
            Log::Warning("Bluetooth: discovery did not start: " + DbusThread::Describe(error));
        }
    }

    void StopDiscovery() {
        // Cleared so that a later power-on does not restart discovery and DeviceProperties queues
        // nothing more.
        _discovering = false;
        if (_adapter && _discoveryStarted)
            _adapter->callMethod("StopDiscovery").onInterface(AdapterInterface);
        _discoveryStarted = false;
    }

    // Only asks: _powered changes when BlueZ signals the new value and AdapterProperties reads it.
    void PowerOn() {
        if (_adapter && !_powered)
            _adapter->setProperty("Powered").onInterface(AdapterInterface).toValue(true);
    }

private:
    // The last known values, kept because a change signal carries only what changed: a new RSSI
    // may come without the manufacturer data.
    struct Device {
        std::map<uint16_t, std::vector<uint8_t>> ManufacturerData;
        // Empty until a first signal strength is heard; the device is not reported before that.
        std::optional<int> Rssi;
    };

    // Lets only changes through. _state starts empty, so the first state passes whatever it is.
    void SetState(BluetoothLowEnergyState state, const std::string& why) {
        if (_state == state)
            return;
        _state = state;
        Log::Info(std::string("Bluetooth adapter: ") + BluetoothStateName(state) +
                  (why.empty() ? "" : " (" + why + ")"));
        std::lock_guard lock(_inbox->Mutex);
        _inbox->States.push_back(state);
    }

    void Added(const sdbus::ObjectPath& path, const Interfaces& interfaces) {
        // The first adapter met is kept; others are ignored until it is removed.
        if (auto adapter = interfaces.find(AdapterInterface);
            adapter != interfaces.end() && _adapterPath.empty()) {
            _adapterPath = path;
            _adapter = sdbus::createProxy(*_connection, BluezService, path);
            _adapter->finishRegistration();
            AdapterProperties(adapter->second);
        }
        if (auto device = interfaces.find(DeviceInterface); device != interfaces.end())
            DeviceProperties(path, device->second);
    }

    // Takes a full set of properties or just the changed ones. A missing property keeps its last
    // value, so the state is worked out from both fields each time.
    void AdapterProperties(const Properties& properties) {
        if (auto powered = properties.find("Powered"); powered != properties.end())
            _powered = powered->second.get<bool>();
        if (auto power = properties.find("PowerState"); power != properties.end())
            _powerState = power->second.get<std::string>();
        BluetoothLowEnergyState state =
            _powered ? BluetoothLowEnergyState::PoweredOn : BluetoothLowEnergyState::PoweredOff;
        // A transition wins over _powered: with Powered still false and PowerState at
        // off-enabling, the state is TurningOn, not PoweredOff. If no PowerState ever came, the
        // field is empty and Powered decides alone.
        if (_powerState == "off-enabling")
            state = BluetoothLowEnergyState::TurningOn;
        else if (_powerState == "on-disabling")
            state = BluetoothLowEnergyState::TurningOff;
        SetState(state, "");
        // Discovery does not survive a loss of power, so the flag is cleared for the next power-on
        // to start it again.
        if (!_powered)
            _discoveryStarted = false;
        else if (_discovering)
            StartDiscovery();
    }

    // Merges the properties into the device's record, then queues one advertisement per company
    // id. With data held for two companies, a signal with just a new RSSI of -60 queues two
    // advertisements, both at -60.
    void DeviceProperties(const std::string& path, const Properties& properties) {
        Device& device = _devices[path];
        bool heard = false;
        if (auto data = properties.find("ManufacturerData"); data != properties.end()) {
            // The property carries the whole map, so companies no longer in it are dropped.
            device.ManufacturerData.clear();
            for (const auto& [company, bytes] : data->second.get<std::map<uint16_t, sdbus::Variant>>())
                device.ManufacturerData[company] = bytes.get<std::vector<uint8_t>>();
            heard = true;
        }
        if (auto rssi = properties.find("RSSI"); rssi != properties.end()) {
            device.Rssi = rssi->second.get<int16_t>();
            heard = true;
        }
        // A change of other properties is no new reading. The record is updated even when
        // discovery is not wanted; just the report is held back.
        if (!heard || !device.Rssi || !_discovering)
            return;
        std::lock_guard lock(_inbox->Mutex);
        for (const auto& [company, bytes] : device.ManufacturerData)
            _inbox->Advertisements.push_back(BeaconAdvertisement{path, company, bytes, *device.Rssi});
    }

    void PropertiesChanged(sdbus::Message& message) {
        // Reading a value as a type it does not hold throws, so such a message is logged and
        // dropped here.
        try {
            std::string interface;
            Properties changed;
            message >> interface >> changed;
            const std::string path = message.getPath();
            if (interface == AdapterInterface && path == _adapterPath)
                AdapterProperties(changed);
            else if (interface == DeviceInterface)
                DeviceProperties(path, changed);
        } catch (const sdbus::Error& error) {
            Log::Warning("Bluetooth: a property change could not be read: " + DbusThread::Describe(error));
        }
    }

    // Shared with the polling thread, so its lists are touched only under its mutex.
    std::shared_ptr<Inbox> _inbox;
    // Not owned; Added needs it to make the adapter's proxy.
    sdbus::IConnection* _connection = nullptr;
    std::unique_ptr<sdbus::IProxy> _manager;
    std::unique_ptr<sdbus::IProxy> _adapter;
    sdbus::Slot _match;
    std::string _adapterPath;
    std::map<std::string, Device> _devices;
    bool _powered = false;
    std::string _powerState;
    bool _discovering = false;
    bool _discoveryStarted = false;
    std::optional<BluetoothLowEnergyState> _state;
};

BluezBeaconRadio::BluezBeaconRadio(Settings settings) : _bus(std::make_shared<Bus>(_inbox)) {
    // The lambdas share the Bus instead of capturing this, so work still queued keeps it alive.
    auto bus = _bus;
    _thread = std::make_unique<DbusThread>(
        std::move(settings.BusAddress), [bus](sdbus::IConnection& connection) { bus->Connect(connection); },
        [bus](const sdbus::Error& error) { bus->NoBus(error); });
}

BluezBeaconRadio::~BluezBeaconRadio() {
    auto bus = _bus;
    // Posted before the thread is reset, because the proxies and the match belong to its
    // connection and must not outlive it.
    _thread->Post([bus] { bus->Release(); });
    _thread.reset();
}

void BluezBeaconRadio::StartDiscovery() {
    _thread->Post([bus = _bus] { bus->StartDiscovery(); });
}

void BluezBeaconRadio::StopDiscovery() {
    _thread->Post([bus = _bus] { bus->StopDiscovery(); });
}

void BluezBeaconRadio::RequestPowerOn() {
    _thread->Post([bus = _bus] { bus->PowerOn(); });
}

// Takes both lists under the lock and raises after letting it go, so slow listeners do not hold up
// the D-Bus thread.
void BluezBeaconRadio::Poll(double) {
    std::vector<BluetoothLowEnergyState> states;
    std::vector<BeaconAdvertisement> advertisements;
    {
        std::lock_guard lock(_inbox->Mutex);
        states.swap(_inbox->States);
        advertisements.swap(_inbox->Advertisements);
    }
    // Only the newest state counts: TurningOn and then PoweredOn between two polls shows as
    // PoweredOn.
    if (!states.empty())
        _state = states.back();
    for (const BeaconAdvertisement& advertisement : advertisements)
        OnAdvertisement.Raise(advertisement);
}

} // namespace Zorva
