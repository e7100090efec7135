/*
 * Adds a fixed span to each reading of an inner clock, whose zone name is passed through
 * unchanged.
 */
#include "platform/time/ShiftedWallClock.h"

#include "platform/time/TimeZone.h"

namespace Zorva {

ShiftedWallClock::ShiftedWallClock(std::shared_ptr<IWallClock> inner, TimeSpan shift)
    : _inner(std::move(inner)), _shift(shift) {}

std::shared_ptr<ShiftedWallClock> ShiftedWallClock::StartingAt(DateTime localNow,
                                                               std::shared_ptr<IWallClock> inner) {
    // Reads localNow as wall time in the inner clock's zone, whatever its kind.
    const DateTime utc = TimeZone::FindByIdOrUtc(inner->TimeZoneName()).ToUtc(localNow.Ticks());
    // The shift must be computed before inner is moved from below.
    const TimeSpan shift = utc - inner->UtcNow();
    return std::make_shared<ShiftedWallClock>(std::move(inner), shift);
}

DateTime ShiftedWallClock::UtcNow() const {
    return _inner->UtcNow().Add(_shift);
}

std::string ShiftedWallClock::TimeZoneName() const {
    return _inner->TimeZoneName();
}

} // namespace Zorva
