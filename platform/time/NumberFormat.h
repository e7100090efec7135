#pragma once

#include <string>

namespace Zorva {

class Culture;

// Numbers written as a culture writes them, after .NET's standard numeric formats.
class NumberFormat {
public:
    // "{0:P}": the value times 100 with the culture's percent digits (2), thousands grouped, in the
    // culture's percent pattern: 0.4567 is "45.67%" in en-US, "45,67 %" in es-ES. Halves round away from
    // zero, on the exact value of the double (0.125 with no digits is "13%").
    static std::string Percent(double value, const Culture& culture);
    static std::string Percent(double value, const Culture& culture, int decimalDigits);
};

} // namespace Zorva
