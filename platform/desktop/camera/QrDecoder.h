#pragma once

#include "platform/ui/Picture.h"

#include <optional>
#include <string>

namespace Zorva {

// Reads a QR code in a picture (zxing-cpp; its headers stay in the source). Any thread.
std::optional<std::string> DecodeQrCode(const Picture& picture);

} // namespace Zorva
