/*
 * Starting is remembered even while the service is disabled, so Status goes from Failed to Running
 * once ServiceEnabled is set, without another Start.
 */
#include "platform/fakes/SimulatedLocation.h"

namespace Zorva {

LocationServiceStatus SimulatedLocation::Status() const {
    if (!_started)
        return LocationServiceStatus::Stopped;
    return ServiceEnabled ? LocationServiceStatus::Running : LocationServiceStatus::Failed;
}

void SimulatedLocation::SetPosition(double latitude, double longitude, double accuracyMetres) {
    _position = GeoPosition{latitude, longitude, accuracyMetres};
}

} // namespace Zorva
