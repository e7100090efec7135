#pragma once

#include "platform/base/LifeToken.h"
#include "platform/ui/Picture.h"

#include <functional>
#include <string>

namespace Zorva {

enum class BarcodeSymbology { Code128, QrCode };

// What to draw: the text, the size of the picture in pixels and the symbology.
struct BarcodeRequest {
    std::string Text;
    int Width = 512;
    int Height = 256;
    BarcodeSymbology Symbology = BarcodeSymbology::Code128;

    bool operator==(const BarcodeRequest&) const = default;
};

// The name of a symbology in log lines ("Code 128", "QR code").
const char* SymbologyName(BarcodeSymbology symbology);

// Turns texts into barcode pictures a door scanner reads off the screen: black on white, with the
// quiet zone the symbology needs around the code, at least the size asked for (larger only when the
// code would not fit at one pixel a module). Encode returns at once; done runs once, on the main thread
// in a later frame, with the picture, or with null when the symbology cannot hold the text (an empty
// text, letters outside ASCII for Code 128, too long a text), which is also logged. The text itself
// is never logged: it may be a ticket's barcode. When owner is given and dies first, done is not called.
class IBarcodeEncoder {
public:
    using Done = std::function<void(PicturePtr picture)>;

    virtual ~IBarcodeEncoder() = default;
    virtual void Encode(const BarcodeRequest& request, Done done, LifeTokenPtr owner = nullptr) = 0;
};

} // namespace Zorva
