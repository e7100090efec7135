#pragma once

#include "platform/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

// An IANA time zone ("Europe/Zurich") from the system's zone database, or UTC. Cheap to copy.
class TimeZone {
public:
    // UTC.
    TimeZone();
    static TimeZone Utc() { return TimeZone(); }
    // The zone with that IANA name ("UTC" and "Etc/UTC" included); nullopt when the database
    // has none. A leading ':' (as in $TZ) is ignored.
    static std::optional<TimeZone> FindById(std::string_view id);
    // FindById, or UTC when the name is unknown.
    static TimeZone FindByIdOrUtc(std::string_view id);
    // The zone of the device clock (IWallClock::Device()).
    static TimeZone Device();

    const std::string& Id() const { return _id; }

    // Offset from UTC in ticks. For a Utc value: the offset at that instant. For a Local or
    // Unspecified value, read as wall time in this zone: its offset; an ambiguous wall time (the
    // hour repeated when clocks go back) takes the standard offset, a skipped one the offset in
    // force before the gap.
    int64_t GetUtcOffsetTicks(const DateTime& value) const;
    // Whether a wall time of this zone never happened: it lies in a gap where the clocks went
    // forward. A Utc value is never invalid.
    bool IsInvalidTime(const DateTime& value) const;
    // The wall time of this zone at the UTC instant given in ticks (kind of the result: Local).
    DateTime FromUtc(int64_t utcTicks) const;
    // The UTC instant of a wall time of this zone (kind of the result: Utc).
    DateTime ToUtc(int64_t wallTicks) const;

    bool operator==(const TimeZone& other) const { return _id == other._id; }

private:
    TimeZone(std::string id, const void* zone) : _id(std::move(id)), _zone(zone) {}
    int64_t OffsetAtUtc(int64_t utcTicks) const;
    int64_t OffsetAtWall(int64_t wallTicks) const;

    std::string _id = "UTC";
    // A date::time_zone of the database (which lives for the whole run); null for UTC.
    const void* _zone = nullptr;
};

} // namespace Zorva
