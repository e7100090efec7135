#pragma once

#include "platform/time/DateTime.h"

#include <memory>
#include <string>

namespace Zorva {

// The device's wall clock: the current UTC time and the name of the device's time zone.
// Everything that needs "now", "today" or the local zone asks a clock, so tests can fix them.
class IWallClock {
public:
    virtual ~IWallClock() = default;

    // Kind Utc.
    virtual DateTime UtcNow() const = 0;
    // IANA name of the device's zone, such as "Europe/Zurich".
    virtual std::string TimeZoneName() const = 0;

    // The clock of the device, used where no clock is passed (DateTime::Now(), Local values in
    // JSON, ToLocalTime()). A SystemWallClock until SetDevice replaces it; thread-safe.
    static std::shared_ptr<IWallClock> Device();
    // Null restores the system clock.
    static void SetDevice(std::shared_ptr<IWallClock> clock);
};

} // namespace Zorva
