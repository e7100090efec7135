/*
 * Looks up zones by name and converts between UTC ticks and wall time. A look-up goes through a
 * mutex-guarded cache to the zone database, and the zone pointer it yields is what the offset
 * methods later query. FromUtc and ToUtc add or subtract those offsets, and GetUtcOffsetTicks
 * picks between the UTC and the wall reading by the value's kind. A null zone means UTC and skips
 * the database.
 */
#include "platform/time/TimeZone.h"

#include "platform/time/IWallClock.h"

#include <chrono>
#include <date/tz.h>
#include <exception>
#include <map>
#include <mutex>

namespace Zorva {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Ticks between 0001-01-01 and the Unix epoch.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

// Zone look-ups are cached: the database is searched once per name. Unknown names are cached too.
struct ZoneCache {
    std::mutex Mutex;
    // A null pointer marks a name that was searched and not found. std::less<> allows find with a
    // string_view, without building a string.
    std::map<std::string, const date::time_zone*, std::less<>> Zones;
};

ZoneCache& Cache() {
    static ZoneCache cache;
    return cache;
}

bool IsUtcName(std::string_view id) {
    return id == "UTC" || id == "Etc/UTC" || id == "Etc/UCT" || id == "UCT" || id == "Zulu" ||
           id == "Etc/Zulu" || id == "Universal" || id == "Etc/Universal";
}

const date::time_zone* Zone(const void* zone) {
    return static_cast<const date::time_zone*>(zone);
}

date::sys_time<Ticks> ToSys(int64_t ticks) {
    return date::sys_time<Ticks>(Ticks(ticks - UnixEpochTicks));
}
// Same arithmetic as ToSys, but the local_time type makes get_info read the ticks as wall time and
// report gaps and repeated hours.
date::local_time<Ticks> ToLocal(int64_t ticks) {
    return date::local_time<Ticks>(Ticks(ticks - UnixEpochTicks));
}

int64_t OffsetTicks(std::chrono::seconds offset) {
    return std::chrono::duration_cast<Ticks>(offset).count();
}

} // namespace

TimeZone::TimeZone() = default;

std::optional<TimeZone> TimeZone::FindById(std::string_view id) {
    if (!id.empty() && id.front() == ':')
        id.remove_prefix(1);
    // Checked before the database, so UTC works on a system that has none.
    if (IsUtcName(id))
        return TimeZone(std::string(id), nullptr);
    if (id.empty())
        return std::nullopt;
    auto& cache = Cache();
    // Held during locate_zone too, so two threads cannot both search for the same new name.
    std::lock_guard lock(cache.Mutex);
    auto found = cache.Zones.find(id);
    if (found == cache.Zones.end()) {
        const date::time_zone* zone = nullptr;
        try {
            zone = date::locate_zone(id);
        } catch (const std::exception&) {
            zone = nullptr; // unknown name, or no zone database on this system
        }
        found = cache.Zones.emplace(std::string(id), zone).first;
    }
    if (found->second == nullptr)
        return std::nullopt;
    return TimeZone(found->first, found->second);
}

TimeZone TimeZone::FindByIdOrUtc(std::string_view id) {
    if (auto zone = FindById(id))
        return *zone;
    return TimeZone();
}

TimeZone TimeZone::Device() {
    return FindByIdOrUtc(IWallClock::Device()->TimeZoneName());
}

int64_t TimeZone::OffsetAtUtc(int64_t utcTicks) const {
    if (_zone == nullptr)
        return 0;
    try {
        return OffsetTicks(Zone(_zone)->get_info(ToSys(utcTicks)).offset);
    } catch (const std::exception&) {
        return 0;
    }
}

int64_t TimeZone::OffsetAtWall(int64_t wallTicks) const {
    if (_zone == nullptr)
        return 0;
    try {
        date::local_info info = Zone(_zone)->get_info(ToLocal(wallTicks));
        // In Zurich 02:30 is skipped in spring: first holds the offset before the gap, +1 h, so
        // ToUtc gives 01:30 UTC. In autumn 02:30 happens twice, at +2 h and then at +1 h, and the
        // second reading is taken.
        switch (info.result) {
        case date::local_info::unique:
        case date::local_info::nonexistent:
            return OffsetTicks(info.first.offset);
        case date::local_info::ambiguous:
            // The standard-time reading of a repeated hour.
            return OffsetTicks(info.second.save == std::chrono::minutes(0) ? info.second.offset
                                                                           : info.first.offset);
        }
    } catch (const std::exception&) {
    }
    return 0;
}

int64_t TimeZone::GetUtcOffsetTicks(const DateTime& value) const {
    return value.Kind() == DateTimeKind::Utc ? OffsetAtUtc(value.Ticks()) : OffsetAtWall(value.Ticks());
}

bool TimeZone::IsInvalidTime(const DateTime& value) const {
    if (_zone == nullptr || value.Kind() == DateTimeKind::Utc)
        return false;
    try {
        return Zone(_zone)->get_info(ToLocal(value.Ticks())).result == date::local_info::nonexistent;
    } catch (const std::exception&) {
        return false;
    }
}

DateTime TimeZone::FromUtc(int64_t utcTicks) const {
    return DateTime::SpecifyKind(DateTime(utcTicks).AddTicks(OffsetAtUtc(utcTicks)), DateTimeKind::Local);
}

// An instant may not survive FromUtc and ToUtc where wall times repeat: at Zurich's autumn change
// 00:30 UTC becomes 02:30, which reads back as 01:30 UTC.
DateTime TimeZone::ToUtc(int64_t wallTicks) const {
    return DateTime::SpecifyKind(DateTime(wallTicks).AddTicks(-OffsetAtWall(wallTicks)), DateTimeKind::Utc);
}

} // namespace Zorva
