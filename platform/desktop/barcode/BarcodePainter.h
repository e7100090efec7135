#pragma once

#include "platform/services/IBarcodeEncoder.h"

#include <string>

namespace Zorva {

// Draws one barcode with zxing-cpp: the modules at a whole number of pixels each, centred, black on
// white, with a quiet zone of 10 modules on either side of a Code 128 and 4 all round a QR code.
// Safe to call from any thread.
class BarcodePainter {
public:
    struct Result {
        PicturePtr Picture;  // null when refused
        std::string Refusal; // why, for the log; never the text itself
    };

    static constexpr int MaximumSide = 4096;

    static Result Paint(const BarcodeRequest& request);
};

} // namespace Zorva
