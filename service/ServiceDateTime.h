#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zorva::Service {

// The date-times of tickets and time slots. The seed writes them relative to the service's day, so
// the demo's "today" is always today: "today", "today+3", "today-40", each optionally followed by a
// time "T14:30" or "T14:30:15" (midnight without). Absolute ones are "YYYY-MM-DD" with the same
// optional time; the service writes those for what happens at a moment (an issue, a scan). Answers
// carry them resolved, "YYYY-MM-DDTHH:MM:SS" without a zone, as the app's records read a date-time
// whose calendar day is what counts.
class ServiceDateTime {
public:
    // Days "today" may be moved by.
    static constexpr int MaxDayOffset = 3660;

    static bool IsValid(std::string_view text);
    // The absolute form of a valid text on the day `today` ("YYYY-MM-DD"); nothing for an invalid one.
    static std::optional<std::string> Resolve(std::string_view text, std::string_view today);
    // "YYYY-MM-DDTHH:MM:SS" of a moment in seconds since 1970 (UTC).
    static std::string FromSeconds(long long seconds);
    // The day `days` after (or before) "YYYY-MM-DD".
    static std::string AddDays(std::string_view day, int days);
};

} // namespace Zorva::Service
