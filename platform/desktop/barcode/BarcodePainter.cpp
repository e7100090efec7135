#include "platform/desktop/barcode/BarcodePainter.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace Zorva {

namespace {

// Quiet zones, in modules: what scanners need to find where the code starts and ends.
constexpr int Code128QuietZone = 10;
constexpr int QrQuietZone = 4;
// The longest text the 1.4 Code 128 writer takes.
constexpr size_t Code128MaximumLength = 80;

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A white picture, with black filled in where the module is set.
class Canvas {
public:
    Canvas(int width, int height) : _width(width), _pixels(size_t(width) * size_t(height) * 4, 255) {}

    void FillBlack(int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row) {
            uint8_t* p = _pixels.data() + (size_t(row) * size_t(_width) + size_t(x)) * 4;
            for (int i = 0; i < w; ++i, p += 4)
                p[0] = p[1] = p[2] = 0; // alpha stays opaque
        }
    }
    PicturePtr Take(int height) {
        return std::make_shared<const Picture>(_width, height, std::move(_pixels));
    }

private:
    int _width;
    std::vector<uint8_t> _pixels;
};

BarcodePainter::Result PaintCode128(const BarcodeRequest& request) {
    if (!IsAscii(request.Text))
        return {nullptr, "Code 128 holds ASCII letters only"};
    if (request.Text.size() > Code128MaximumLength)
        return {nullptr, "Code 128 holds at most " + std::to_string(Code128MaximumLength) + " characters"};
    // One pixel a module, one row: the pattern of bars.
    ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(0).encode(request.Text, 0, 1);
    const int modules = bars.width();
    const int needed = modules + 2 * Code128QuietZone;
    const int width = std::max(request.Width, needed);
    const int height = request.Height;
    const int scale = width / needed;
    const int left = (width - modules * scale) / 2;
    Canvas canvas(width, height);
    for (int m = 0; m < modules;) {
        if (!bars.get(m, 0)) {
            ++m;
            continue;
        }
        int run = 1;
        while (m + run < modules && bars.get(m + run, 0))
            ++run;
        canvas.FillBlack(left + m * scale, 0, run * scale, height);
        m += run;
    }
    return {canvas.Take(height), {}};
}

BarcodePainter::Result PaintQr(const BarcodeRequest& request) {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0).setEccLevel(4);
    // Letters beyond Latin-1 need UTF-8 (marked in the code, which scanners read).
    if (!IsAscii(request.Text))
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    ZXing::BitMatrix code = writer.encode(request.Text, 0, 0);
    const int modules = std::max(code.width(), code.height());
    const int needed = modules + 2 * QrQuietZone;
    const int width = std::max(request.Width, needed);
    const int height = std::max(request.Height, needed);
    const int scale = std::min(width, height) / needed;
    const int left = (width - modules * scale) / 2;
    const int top = (height - modules * scale) / 2;
    Canvas canvas(width, height);
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            if (code.get(x, y))
                canvas.FillBlack(left + x * scale, top + y * scale, scale, scale);
        }
    }
    return {canvas.Take(height), {}};
}

} // namespace

BarcodePainter::Result BarcodePainter::Paint(const BarcodeRequest& request) {
    if (request.Text.empty())
        return {nullptr, std::string(SymbologyName(request.Symbology)) + " of an empty text"};
    if (request.Width <= 0 || request.Height <= 0 || request.Width > MaximumSide ||
        request.Height > MaximumSide)
        return {nullptr, "a picture of " + std::to_string(request.Width) + "x" +
                             std::to_string(request.Height) + " pixels (1 to " + std::to_string(MaximumSide) +
                             " a side)"};
    try {
        if (request.Symbology == BarcodeSymbology::QrCode)
            return PaintQr(request);
        return PaintCode128(request);
    } catch (const std::exception&) {
        // The writer refuses what its symbology cannot hold (too long, a letter it has no code for);
        // its message may quote the text, so it stays out of the log.
        return {nullptr, std::string(SymbologyName(request.Symbology)) + " cannot hold a text of " +
                             std::to_string(request.Text.size()) + " bytes"};
    }
}

} // namespace Zorva
