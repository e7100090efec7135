/*
 * Supplies the current UTC time, in ticks of 100 ns, and the name of the local zone, both read
 * from the operating system anew on each call.
 */
#include "platform/time/SystemWallClock.h"

#include "platform/time/TimeZone.h"

#include <chrono>
#include <cstdlib>
#include <date/tz.h>
#include <exception>

namespace Zorva {

namespace {

// Must equal the constant in TimeZone.cpp, which subtracts it again to get back to Unix time.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

std::string SystemZoneName() {
    // The zone database's current_zone() reads /etc/localtime only, so $TZ is looked at first.
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        // Id() has no leading ':', so ":Europe/Zurich" comes back as "Europe/Zurich".
        if (auto zone = TimeZone::FindById(tz))
            return zone->Id();
    }
    try {
        return std::string(date::current_zone()->name());
    } catch (const std::exception&) {
        return "UTC";
    }
}

} // namespace

DateTime SystemWallClock::UtcNow() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(since.count() + UnixEpochTicks, DateTimeKind::Utc);
}

std::string SystemWallClock::TimeZoneName() const {
    return SystemZoneName();
}

} // namespace Zorva
