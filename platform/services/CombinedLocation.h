#pragma once

#include "platform/services/ILocationService.h"

#include <vector>

namespace Zorva {

// One location service over several (a simulated position before the real service): the first
// source that runs with a position answers; without one, the last source's status does.
class CombinedLocation final : public ILocationService {
public:
    // The source must outlive this object.
    void AddSource(ILocationService& source) { _sources.push_back(&source); }

    void Start() override;
    void Stop() override;
    LocationServiceStatus Status() const override;
    std::optional<GeoPosition> LastPosition() const override;
    void Poll() override;

private:
    const ILocationService* Answering() const;
    std::vector<ILocationService*> _sources;
};

} // namespace Zorva
