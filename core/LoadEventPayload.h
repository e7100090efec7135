#pragma once

#include <string>

namespace Zorva {

// Progress of a scene load or a service call, updated in place while the operation runs.
// Listeners select by EventTag and must not keep it.
struct LoadEventPayload {
    std::string EventTag;
    float Progress = 0;
    bool Complete = false;
    float PackageSize = 0; // estimated bytes: received / Progress, while bytes have arrived
};

} // namespace Zorva
