#pragma once

#include "platform/time/FixedWallClock.h"
#include "platform/time/IWallClock.h"

#include <memory>
#include <string>

namespace Zorva {

// Installs a fixed device clock in the given zone for the life of a test, then restores the
// previous one.
class DeviceClockGuard {
public:
    explicit DeviceClockGuard(std::string zone, DateTime utcNow = DateTime(2025, 1, 1))
        : Clock(std::make_shared<FixedWallClock>(utcNow, std::move(zone))), _previous(IWallClock::Device()) {
        IWallClock::SetDevice(Clock);
    }
    ~DeviceClockGuard() { IWallClock::SetDevice(_previous); }
    DeviceClockGuard(const DeviceClockGuard&) = delete;
    DeviceClockGuard& operator=(const DeviceClockGuard&) = delete;

    std::shared_ptr<FixedWallClock> Clock;

private:
    std::shared_ptr<IWallClock> _previous;
};

} // namespace Zorva
