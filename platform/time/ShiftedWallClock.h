#pragma once

#include "platform/time/IWallClock.h"
#include "platform/time/TimeSpan.h"

#include <memory>
#include <string>

namespace Zorva {

// Another clock moved by a fixed span: time runs on as it does there, from another moment. A run
// whose "today" must be a given day uses one as the device clock.
class ShiftedWallClock : public IWallClock {
public:
    ShiftedWallClock(std::shared_ptr<IWallClock> inner, TimeSpan shift);

    // The inner clock moved so that its local time (in its zone) is `localNow` at this moment.
    static std::shared_ptr<ShiftedWallClock> StartingAt(DateTime localNow, std::shared_ptr<IWallClock> inner);

    DateTime UtcNow() const override;
    std::string TimeZoneName() const override;
    TimeSpan Shift() const { return _shift; }

private:
    std::shared_ptr<IWallClock> _inner;
    TimeSpan _shift;
};

} // namespace Zorva
