#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// The numbers automation commands take: decimal text ("2", "0.5", "1e3", "-3") that is finite
// and within the command's range. "nan", "inf", hexadecimal forms, blanks and trailing text are
// refused, so no command ever turns a number into an endless wait or an out-of-range integer.
class ScriptNumber {
public:
    // A day: waits, time-outs, fast-forwards and drags.
    static constexpr double MaxSeconds = 86'400;
    // About 4.6 hours at 60 frames a second.
    static constexpr int MaxFrames = 1'000'000;
    // Layout units either way from the origin, some fifty screens.
    static constexpr double MaxCoordinate = 100'000;

    // A number from min to max; otherwise false with why, in words that follow a command's line
    // ("SECONDS must be a number from 0 to 86400, not 'nan'").
    static bool Read(std::string_view text, std::string_view name, double min, double max, double& out,
                     std::string& why);
    // A whole number from min to max ("N must be a whole number from 0 to 1000000, not '2.5'").
    static bool ReadWhole(std::string_view text, std::string_view name, int min, int max, int& out,
                          std::string& why);

    static bool ReadSeconds(std::string_view text, std::string_view name, double& out, std::string& why) {
        return Read(text, name, 0, MaxSeconds, out, why);
    }
    static bool ReadCoordinate(std::string_view text, std::string_view name, double& out, std::string& why) {
        return Read(text, name, -MaxCoordinate, MaxCoordinate, out, why);
    }
};

} // namespace Zorva
