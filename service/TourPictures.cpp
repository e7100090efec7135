/*
 * Draws each picture from its arguments alone, with no files and no state, so the same input gives
 * the same pixels. The three drawing methods fill a fresh RgbImage from the back to the front and
 * return it by value. Hint and Badge derive their colour from an id through ColourOf, while Poster
 * lays out a QR code with its own arithmetic.
 */
#include "service/TourPictures.h"

#include "service/RgbImage.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace Zorva::Service {

namespace {

constexpr Rgb Paper{255, 255, 255};
constexpr Rgb Ink{20, 24, 32};
constexpr Rgb Stone{112, 96, 80};

// Centred on the line at `y`.
void DrawCentred(RgbImage& image, int y, std::string_view text, int scale, Rgb colour) {
    image.DrawText((image.Width() - RgbImage::TextWidth(text, scale)) / 2, y, text, scale, colour);
}

// A colour of its own for each number.
Rgb ColourOf(int seed) {
    // Unsigned multiplication wraps, which is well defined, and each channel reads the hash from a
    // different bit, landing in 60 to 199. Seed 1 gives {121, 129, 103}.
    const unsigned hash = static_cast<unsigned>(seed) * 2654435761u;
    return Rgb{static_cast<std::uint8_t>(60 + hash % 140), static_cast<std::uint8_t>(60 + (hash >> 8) % 140),
               static_cast<std::uint8_t>(60 + (hash >> 16) % 140)};
}

} // namespace

RgbImage TourPictures::Poster(std::string_view qrText, std::string_view placeName, std::string_view tourName,
                              std::string_view museumName) {
    RgbImage page(PosterWidth, PosterHeight, Paper);
    page.FillRect(0, 0, PosterWidth, 40, Stone);
    DrawCentred(page, 120, museumName, 8, Ink);
    DrawCentred(page, 220, tourName, 6, Stone);
    // The code, with a quiet zone of four modules, as large as the page allows.
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .setMargin(0)
                                      .setEccLevel(4)
                                      .encode(std::string(qrText), 0, 0);
    const int modules = code.width();
    const int side = 900;
    // The writer adds no margin, so the 8 extra modules here are the quiet zone, four on each
    // side. Whole-number scaling keeps the modules square: 25 modules give 900 / 33 = 27 pixels
    // each, a code 675 wide with left at 282 and top at 472.
    const int scale = side / (modules + 8);
    const int left = (PosterWidth - modules * scale) / 2;
    const int top = 360 + (side - modules * scale) / 2;
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < modules; ++x) {
            if (code.get(x, y))
                page.FillRect(left + x * scale, top + y * scale, scale, scale, Ink);
        }
    }
    DrawCentred(page, 1360, placeName, 8, Ink);
    DrawCentred(page, 1480, "SCAN ME OR TYPE THE NUMBER", 4, Stone);
    // The number to type is what follows the last '#' and then the first hyphen: a text ending in
    // "#1-1001" prints "1001". If either mark is missing, that cut is left out.
    const size_t hash = qrText.rfind('#');
    const std::string_view pair = hash == std::string_view::npos ? qrText : qrText.substr(hash + 1);
    const size_t hyphen = pair.find('-');
    DrawCentred(page, 1560, hyphen == std::string_view::npos ? pair : pair.substr(hyphen + 1), 10, Ink);
    page.FillRect(0, PosterHeight - 40, PosterWidth, 40, Stone);
    return page;
}

RgbImage TourPictures::Hint(std::string_view locationId, std::string_view placeName) {
    unsigned seed = 0;
    // The cast keeps the result the same whether char is signed or not. "1-1" gives 48533; the
    // remainder taken below keeps longer ids within int.
    for (char c : locationId)
        seed = seed * 31u + static_cast<unsigned char>(c);
    RgbImage picture(HintWidth, HintHeight, ColourOf(static_cast<int>(seed % 100000)));
    picture.Hatch(0, 0, HintWidth, HintHeight, 24, Paper);
    // Painted after the hatching, so the lines do not run behind the two captions.
    picture.FillRect(40, HintHeight / 2 - 70, HintWidth - 80, 140, Paper);
    DrawCentred(picture, HintHeight / 2 - 50, "LOOK AROUND THE", 4, Ink);
    DrawCentred(picture, HintHeight / 2 + 5, placeName, 5, Ink);
    return picture;
}

RgbImage TourPictures::Badge(int badgeId, bool earned) {
    RgbImage picture(BadgeSize, BadgeSize, Paper);
    // An unearned badge is the same grey for every id; only an earned one takes its own colour.
    const Rgb face = earned ? ColourOf(badgeId) : Rgb{190, 190, 190};
    picture.FillRect(16, 16, BadgeSize - 32, BadgeSize - 32, face);
    picture.StrokeRect(16, 16, BadgeSize - 32, BadgeSize - 32, 8, earned ? Ink : Stone);
    DrawCentred(picture, BadgeSize / 2 - 14, std::to_string(badgeId), 4, earned ? Paper : Stone);
    return picture;
}

} // namespace Zorva::Service
