/*
 * Asks GeoClue2 over D-Bus for the device's position and hands the answers to the owner's thread.
 * The public object posts its requests to the D-Bus thread, where the nested client makes the
 * calls. Results come back through the inbox, which both threads use under its mutex. Poll moves
 * them into the status and position that the getters return, so a new position or a failure shows
 * only after the next Poll.
 */
#include "platform/desktop/location/GeoClueLocation.h"

#include "platform/base/Log.h"
#include "platform/desktop/dbus/DbusThread.h"

#include <sdbus-c++/sdbus-c++.h>

namespace Zorva {

namespace {

constexpr const char* GeoClueService = "org.freedesktop.GeoClue2";
constexpr const char* ManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* ManagerInterface = "org.freedesktop.GeoClue2.Manager";
constexpr const char* ClientInterface = "org.freedesktop.GeoClue2.Client";
constexpr const char* LocationInterface = "org.freedesktop.GeoClue2.Location";
// GeoClue's accuracy levels: 8 is "exact", what telling one building from the next needs.
constexpr uint32_t ExactAccuracy = 8;

} // namespace

// GeoClue's client object for this app; lives on the D-Bus thread only.
class GeoClueLocation::Client {
public:
    Client(std::shared_ptr<Inbox> inbox, std::string desktopId)
        : _inbox(std::move(inbox)), _desktopId(std::move(desktopId)) {}

    // The connection is borrowed, not owned. Until this has run the pointer is null, which Start
    // reports as a missing bus.
    void Connected(sdbus::IConnection& connection) { _connection = &connection; }

    // Logs the first failure only but raises the inbox flag every time, so a later failed Start
    // still reaches Poll.
    void Fail(const std::string& why) {
        if (!_failed)
            Log::Info("Location service not running: " + why);
        _failed = true;
        std::lock_guard lock(_inbox->Mutex);
        _inbox->Failed = true;
    }

    void Start() {
        if (!_connection) {
            Fail("no system bus");
            return;
        }
        try {
            // The proxy outlives a Stop, so starting again only repeats the Start call on the same
            // GeoClue client.
            if (!_client) {
                auto manager = sdbus::createProxy(*_connection, GeoClueService, ManagerPath);
                sdbus::ObjectPath path;
                manager->callMethod("GetClient").onInterface(ManagerInterface).storeResultsTo(path);
                _client = sdbus::createProxy(*_connection, GeoClueService, path);
                // The handler is in place before Start is called, so the first position cannot
                // arrive unheard.
                _client->uponSignal("LocationUpdated")
                    .onInterface(ClientInterface)
                    .call([this](const sdbus::ObjectPath&, const sdbus::ObjectPath& location) {
                        Read(location);
                    });
                _client->finishRegistration();
                // Set before Start, because GeoClue authorizes an app by its desktop id.
                _client->setProperty("DesktopId").onInterface(ClientInterface).toValue(_desktopId);
                _client->setProperty("RequestedAccuracyLevel")
                    .onInterface(ClientInterface)
                    .toValue(ExactAccuracy);
            }
            _client->callMethod("Start").onInterface(ClientInterface);
            Log::Info("Location service started (GeoClue2)");
        } catch (const sdbus::Error& error) {
            // Dropping the proxy makes the next Start begin again at GetClient instead of reusing
            // a half-prepared client.
            _client.reset();
            // Both names mean that nobody owns GeoClue's bus name; other errors keep their own
            // description.
            const bool absent = error.getName() == "org.freedesktop.DBus.Error.ServiceUnknown" ||
                                error.getName() == "org.freedesktop.DBus.Error.NameHasNoOwner";
            Fail(absent ? "GeoClue2 is not running" : DbusThread::Describe(error));
        }
    }

    void Stop() {
        if (_client)
            _client->callMethod("Stop").onInterface(ClientInterface);
    }

    void Release() { _client.reset(); }

private:
    void Read(const sdbus::ObjectPath& path) {
        // The properties are fetched before the lock is taken, so Poll never waits on a bus call,
        // and a failed read leaves the previous inbox untouched.
        auto location = sdbus::createProxy(*_connection, GeoClueService, path);
        GeoPosition position;
        position.Latitude = location->getProperty("Latitude").onInterface(LocationInterface).get<double>();
        position.Longitude = location->getProperty("Longitude").onInterface(LocationInterface).get<double>();
        position.AccuracyMetres =
            location->getProperty("Accuracy").onInterface(LocationInterface).get<double>();
        std::lock_guard lock(_inbox->Mutex);
        _inbox->Position = position;
    }

    std::shared_ptr<Inbox> _inbox;
    std::string _desktopId;
    sdbus::IConnection* _connection = nullptr;
    std::unique_ptr<sdbus::IProxy> _client;
    bool _failed = false;
};

GeoClueLocation::GeoClueLocation(Settings settings)
    : _client(std::make_shared<Client>(_inbox, std::move(settings.DesktopId))) {
    auto client = _client;
    _thread = std::make_unique<DbusThread>(
        std::move(settings.BusAddress),
        [client](sdbus::IConnection& connection) { client->Connected(connection); },
        [client](const sdbus::Error& error) { client->Fail("no system bus (" + error.getMessage() + ")"); });
}

GeoClueLocation::~GeoClueLocation() {
    // Posted rather than called here because the proxy belongs to the D-Bus thread; the lambda
    // holds its own reference to the client.
    _thread->Post([client = _client] { client->Release(); });
    _thread.reset();
}

void GeoClueLocation::Start() {
    // Failed is let through as well as Stopped, so calling Start after a failure tries again.
    if (_status == LocationServiceStatus::Running || _status == LocationServiceStatus::Initializing)
        return;
    _status = LocationServiceStatus::Initializing;
    _thread->Post([client = _client] { client->Start(); });
}

void GeoClueLocation::Stop() {
    if (_status == LocationServiceStatus::Stopped)
        return;
    _status = LocationServiceStatus::Stopped;
    _thread->Post([client = _client] { client->Stop(); });
}

void GeoClueLocation::Poll() {
    std::lock_guard lock(_inbox->Mutex);
    // The failure is handled before the position: when both are waiting, the position is stored
    // but the status stays Failed, since only Initializing turns into Running.
    if (_inbox->Failed && _status != LocationServiceStatus::Stopped) {
        _status = LocationServiceStatus::Failed;
        _inbox->Failed = false;
    }
    if (_inbox->Position) {
        _position = _inbox->Position;
        _inbox->Position.reset();
        if (_status == LocationServiceStatus::Initializing)
            _status = LocationServiceStatus::Running;
    }
}

} // namespace Zorva
