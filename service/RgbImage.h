#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Zorva::Service {

struct Rgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
};

// An 8-bit RGB picture with the few drawing operations the service's generated pictures need.
// Coordinates are pixels from the top-left corner; everything is clipped to the picture.
class RgbImage {
public:
    RgbImage(int width, int height, Rgb background);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    Rgb At(int x, int y) const;

    void FillRect(int x, int y, int width, int height, Rgb colour);
    // An outline `thickness` pixels wide, inside the rectangle.
    void StrokeRect(int x, int y, int width, int height, int thickness, Rgb colour);
    // Diagonal hatching inside the rectangle, one line every `spacing` pixels.
    void Hatch(int x, int y, int width, int height, int spacing, Rgb colour);
    // Upper-case letters, digits, blank and "-.&'/" in a 5×7 pixel font scaled by `scale`; other
    // characters are drawn as blanks and lower-case letters as upper case.
    void DrawText(int x, int y, std::string_view text, int scale, Rgb colour);
    static int TextWidth(std::string_view text, int scale);
    static int TextHeight(int scale) { return 7 * scale; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Zorva::Service
