/*
 * Holds a settable UTC instant and a zone name behind one mutex, so calls from several threads see
 * whole values.
 */
#include "platform/time/FixedWallClock.h"

#include "platform/time/TimeZone.h"

namespace Zorva {

FixedWallClock::FixedWallClock(DateTime utcNow, std::string timeZoneName)
    : _utcNow(DateTime::SpecifyKind(utcNow, DateTimeKind::Utc)), _zone(std::move(timeZoneName)) {}

DateTime FixedWallClock::UtcNow() const {
    std::lock_guard lock(_mutex);
    return _utcNow;
}

std::string FixedWallClock::TimeZoneName() const {
    std::lock_guard lock(_mutex);
    return _zone;
}

void FixedWallClock::SetUtcNow(DateTime utcNow) {
    std::lock_guard lock(_mutex);
    _utcNow = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc);
}

// Only the ticks of localNow count, not its kind. The zone is the one set at this moment: a later
// SetTimeZoneName keeps the UTC instant and shifts the local time instead.
void FixedWallClock::SetLocalNow(DateTime localNow) {
    std::lock_guard lock(_mutex);
    _utcNow = TimeZone::FindByIdOrUtc(_zone).ToUtc(localNow.Ticks());
}

void FixedWallClock::Advance(TimeSpan span) {
    std::lock_guard lock(_mutex);
    _utcNow = _utcNow.Add(span);
}

void FixedWallClock::SetTimeZoneName(std::string name) {
    std::lock_guard lock(_mutex);
    _zone = std::move(name);
}

} // namespace Zorva
