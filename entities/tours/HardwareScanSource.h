#pragma once

namespace Zorva {

// Where a place of a tour was found (beacon, QR code or typed number).
enum class HardwareScanSource { Beacon = 0, QRCode = 1, Manual = 2 };

} // namespace Zorva
