#pragma once

#include <optional>

namespace Zorva {

enum class LocationServiceStatus {
    Stopped = 0,
    Initializing = 1,
    Running = 2,
    Failed = 3, // not available: no location service, or not allowed
};

struct GeoPosition {
    double Latitude = 0;  // degrees
    double Longitude = 0; // degrees
    double AccuracyMetres = 0;
};

// The platform's location service: start, stop, status and the last known position.
class ILocationService {
public:
    virtual ~ILocationService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual LocationServiceStatus Status() const = 0;
    // The last position known, kept after a stop; none before the first fix.
    virtual std::optional<GeoPosition> LastPosition() const = 0;
    // Main thread, once a frame.
    virtual void Poll() = 0;
};

// "Stopped", "Initializing", "Running", "Failed".
const char* LocationServiceStatusName(LocationServiceStatus status);

} // namespace Zorva
