#pragma once

#include "platform/services/ILocationService.h"

namespace Zorva {

// A location service at a position a test or the automation sets. It runs once started (unless
// switched off, as a phone's location setting can be) and knows a position once one is set.
class SimulatedLocation final : public ILocationService {
public:
    void Start() override { _started = true; }
    void Stop() override { _started = false; }
    LocationServiceStatus Status() const override;
    std::optional<GeoPosition> LastPosition() const override { return _position; }
    void Poll() override {}

    void SetPosition(double latitude, double longitude, double accuracyMetres = 10);
    void ClearPosition() { _position.reset(); }
    // False: starting fails, as with location switched off or not allowed.
    bool ServiceEnabled = true;

private:
    bool _started = false;
    std::optional<GeoPosition> _position;
};

} // namespace Zorva
