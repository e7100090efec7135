/*
 * Lets ZXing look at the picture's pixels in place, without a copy, and returns the text of a QR
 * code when a valid one is read.
 */
#include "platform/desktop/camera/QrDecoder.h"

#include <ZXing/ReadBarcode.h>

namespace Zorva {

std::optional<std::string> DecodeQrCode(const Picture& picture) {
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return std::nullopt;
    // RGBX is four bytes a pixel with the fourth ignored, so alpha plays no part.
    ZXing::ImageView view(picture.Pixels().data(), picture.Width(), picture.Height(),
                          ZXing::ImageFormat::RGBX);
    ZXing::Result result = ZXing::ReadBarcode(
        view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true));
    if (!result.isValid())
        return std::nullopt;
    return result.text();
}

} // namespace Zorva
