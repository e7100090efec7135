#pragma once

#include "platform/time/IWallClock.h"

#include <mutex>
#include <string>

namespace Zorva {

// A clock that stands still until it is set or advanced; for tests and scripted runs.
class FixedWallClock : public IWallClock {
public:
    // The time is taken as UTC whatever its kind.
    explicit FixedWallClock(DateTime utcNow = DateTime(2025, 1, 1), std::string timeZoneName = "UTC");

    DateTime UtcNow() const override;
    std::string TimeZoneName() const override;

    void SetUtcNow(DateTime utcNow);
    // Sets the clock so that its local time (in its zone) is the given wall time.
    void SetLocalNow(DateTime localNow);
    void Advance(TimeSpan span);
    void SetTimeZoneName(std::string name);

private:
    mutable std::mutex _mutex;
    DateTime _utcNow;
    std::string _zone;
};

} // namespace Zorva
