#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Zorva::Service {

// The service's wall clock, replaceable so tests can move time on.
class ServiceClock {
public:
    using Source = std::function<std::chrono::system_clock::time_point()>;

    // An empty source reads the system clock.
    explicit ServiceClock(Source source = {});

    std::chrono::system_clock::time_point Now() const;
    // Seconds since 1970 (UTC).
    long long Seconds() const;
    // "YYYY-MM-DD", UTC.
    std::string Today() const;

    // "2025-01-31T09:30:00Z"
    static std::string FormatUtc(long long seconds);
    static std::string FormatDate(long long seconds);

private:
    Source _source;
};

} // namespace Zorva::Service
