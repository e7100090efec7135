#pragma once

#include "platform/time/IWallClock.h"

namespace Zorva {

// The real clock. The zone name is $TZ when that names a known zone, else the system's zone
// (/etc/localtime), else "UTC".
class SystemWallClock : public IWallClock {
public:
    DateTime UtcNow() const override;
    std::string TimeZoneName() const override;
};

} // namespace Zorva
