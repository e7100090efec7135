#pragma once

#include "platform/services/ILocationService.h"

#include <memory>
#include <mutex>
#include <string>

namespace Zorva {

class DbusThread;

// The desktop's location service through GeoClue2 on the system bus, where it runs. Status is
// Initializing from Start until the first position, then Running; Failed (logged once) when there is
// no bus or GeoClue2 is not running or refuses the app.
class GeoClueLocation final : public ILocationService {
public:
    struct Settings {
        std::string BusAddress; // empty: the system bus
        std::string DesktopId = "zorva";
    };

    GeoClueLocation() : GeoClueLocation(Settings{}) {}
    explicit GeoClueLocation(Settings settings);
    ~GeoClueLocation() override;
    GeoClueLocation(const GeoClueLocation&) = delete;
    GeoClueLocation& operator=(const GeoClueLocation&) = delete;

    void Start() override;
    void Stop() override;
    LocationServiceStatus Status() const override { return _status; }
    std::optional<GeoPosition> LastPosition() const override { return _position; }
    void Poll() override;

private:
    class Client;
    struct Inbox {
        std::mutex Mutex;
        std::optional<GeoPosition> Position;
        bool Failed = false;
    };

    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::shared_ptr<Client> _client;
    std::unique_ptr<DbusThread> _thread;
    LocationServiceStatus _status = LocationServiceStatus::Stopped;
    std::optional<GeoPosition> _position;
};

} // namespace Zorva
