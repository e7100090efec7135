#pragma once

#include "entities/tours/HardwareScanSource.h"

namespace quav::hardware::mobile {

// Where a location capture came from (Beacon 0, QRCode 1, Manual 2), passed with every tour find.
class HardwareEnums {
public:
    using HardwareScanSource = Zorva::HardwareScanSource;
};

} // namespace quav::hardware::mobile
