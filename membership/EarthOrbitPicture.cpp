/*
 * Paints the orbit picture pixel by pixel. For each pixel centre the distances to the ring and to
 * the Earth become coverage values, and Blend lays the two colours down in that order, so the
 * Earth hides the ring where they meet.
 */
#include "membership/EarthOrbitPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zorva {

namespace {

struct Rgb {
    float r, g, b;
};

// Coverage of a pixel by a shape whose edge is `distance` away (negative inside), over one pixel.
float Coverage(float distance) {
    // An edge through the pixel's centre gives 0.5; from half a pixel inside it is 1, from half a
    // pixel outside 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void Blend(std::vector<uint8_t>& pixels, size_t at, Rgb colour, float alpha) {
    if (alpha <= 0)
        return;
    const float under = pixels[at + 3] / 255.0f;
    // Colours are stored unmultiplied, so mix divides by this; it cannot be zero since alpha is
    // above 0. Alpha 0.5 over 0.5 gives 0.75.
    const float out = alpha + under * (1 - alpha);
    const Rgb old{pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f};
    auto mix = [&](float top, float bottom) {
        return static_cast<uint8_t>(std::lround((top * alpha + bottom * under * (1 - alpha)) / out * 255));
    };
    pixels[at] = mix(colour.r, old.r);
    pixels[at + 1] = mix(colour.g, old.g);
    pixels[at + 2] = mix(colour.b, old.b);
    pixels[at + 3] = static_cast<uint8_t>(std::lround(out * 255));
}

} // namespace

PicturePtr MakeEarthOrbitPicture(int size) {
    auto picture = std::make_shared<Picture>(size, size);
    std::vector<uint8_t>& pixels = picture->MutablePixels();
    const float centre = size / 2.0f;
    const float earthRadius = size * 0.07f;
    // For 560 the Earth's radius is 39.2 and the ring's 238.8, which keeps the Earth 2 pixels
    // inside the picture.
    const float ring = centre - earthRadius - 2;
    const float ringHalfWidth = std::max(1.5f, size * 0.004f);
    const Rgb ringColour{1, 1, 1};
    const Rgb sea{0.16f, 0.47f, 0.85f}, land{0.27f, 0.70f, 0.38f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
            const size_t at = (size_t(y) * size + x) * 4;
            const float fromCentre = std::sqrt(dx * dx + dy * dy);
            Blend(pixels, at, ringColour, 0.45f * Coverage(std::abs(fromCentre - ring) - ringHalfWidth));
            // The Earth sits on the ring at the top, with a continent across its left half.
            const float ex = dx, ey = dy + ring;
            const float fromEarth = std::sqrt(ex * ex + ey * ey);
            const float earth = Coverage(fromEarth - earthRadius);
            // The coastline is slanted: level with the Earth's centre, land begins a tenth of the
            // radius to the left.
            const bool onLand = ex + 0.35f * ey < -0.1f * earthRadius;
            Blend(pixels, at, onLand ? land : sea, earth);
        }
    }
    return picture;
}

} // namespace Zorva
