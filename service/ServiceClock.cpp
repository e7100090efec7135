/*
 * Reads the time from a replaceable source or the system clock and formats it as UTC text; the
 * static formatters also take any count of seconds, without a clock.
 */
#include "service/ServiceClock.h"

#include <ctime>

namespace Zorva::Service {

namespace {

std::string Format(long long seconds, const char* pattern) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    // The longer pattern gives 20 characters for a four-digit year, so 32 leaves room for the
    // terminator.
    char text[32];
    std::strftime(text, sizeof text, pattern, &utc);
    return text;
}

} // namespace

ServiceClock::ServiceClock(Source source) : _source(std::move(source)) {}

std::chrono::system_clock::time_point ServiceClock::Now() const {
    return _source ? _source() : std::chrono::system_clock::now();
}

long long ServiceClock::Seconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::string ServiceClock::Today() const {
    return FormatDate(Seconds());
}

std::string ServiceClock::FormatUtc(long long seconds) {
    return Format(seconds, "%Y-%m-%dT%H:%M:%SZ");
}

std::string ServiceClock::FormatDate(long long seconds) {
    return Format(seconds, "%Y-%m-%d");
}

} // namespace Zorva::Service
