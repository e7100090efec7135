/*
 * Maps a symbology to a fixed name, with "barcode" for a value the switch does not list.
 */
#include "platform/services/IBarcodeEncoder.h"

namespace Zorva {

const char* SymbologyName(BarcodeSymbology symbology) {
    switch (symbology) {
    case BarcodeSymbology::Code128:
        return "Code 128";
    case BarcodeSymbology::QrCode:
        return "QR code";
    }
    return "barcode";
}

} // namespace Zorva
