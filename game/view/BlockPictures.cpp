/*
 * Draws the game's pictures pixel by pixel, with row 0 at the top. Each maker allocates a picture,
 * works out a colour for every pixel from its coordinates and stores it through Put. Shades come
 * from blending a base colour towards white or black, so one colour per piece type is enough for a
 * whole bevelled block. Nothing is kept between calls; the caller receives the finished picture.
 */
#include "game/view/BlockPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace Kolvar {

namespace {

using Zorva::Color;

// Blends all four channels linearly: t = 0 gives a and t = 1 gives b. t is not clamped here; Byte
// limits the result when it is stored.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The black it blends towards carries the alpha of c, so only the colour changes, not the opacity.
Color Darken(Color c, float t) {
    return Mix(c, Color{0, 0, 0, c.a}, t);
}

Color Lighten(Color c, float t) {
    return Mix(c, Color{1, 1, 1, c.a}, t);
}

// Clamping first keeps the cast in range; rounding makes 0.5 become 128 instead of 127.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Put(Zorva::Picture& picture, int x, int y, Color c) {
    auto& pixels = picture.MutablePixels();
    // Pixels lie row by row, four bytes each in the order red, green, blue, alpha. In a picture 64
    // wide, x = 3 and y = 2 start at byte (2 * 64 + 3) * 4 = 524. The caller must keep x and y
    // inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) +
                           static_cast<std::size_t>(x)) *
                          4;
    pixels[i] = Byte(c.r);
    pixels[i + 1] = Byte(c.g);
    pixels[i + 2] = Byte(c.b);
    pixels[i + 3] = Byte(c.a);
}

} // namespace

Color BlockPictures::ColorOf(PieceType type) {
    switch (type) {
    case PieceType::I:
        return Color::FromHex(0x21D4F0);
    case PieceType::J:
        return Color::FromHex(0x3A6CFF);
    case PieceType::L:
        return Color::FromHex(0xFF8C23);
    case PieceType::O:
        return Color::FromHex(0xFFD23A);
    case PieceType::S:
        return Color::FromHex(0x43DB5E);
    case PieceType::T:
        return Color::FromHex(0xB257FF);
    case PieceType::Z:
        return Color::FromHex(0xFF4058);
    }
    // Reached only by a value outside the enumeration, which a cast can produce.
    return Color::White();
}

Zorva::PicturePtr BlockPictures::MakeBlock(Color color, int pixels) {
    auto picture = std::make_shared<Zorva::Picture>(pixels, pixels);
    // At 64 pixels the bevel is 8: distance 0 from the edge is the rim, 1 to 7 the bevel, and 8 or
    // more the face.
    const int bevel = std::max(2, pixels / 8);
    const float size = static_cast<float>(pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const int left = x, right = pixels - 1 - x, top = y, bottom = pixels - 1 - y;
            const int edge = std::min({left, right, top, bottom});
            Color c;
            if (edge < 1) {
                c = Darken(color, 0.55f); // a thin dark rim keeps neighbouring blocks apart
            } else if (edge < bevel) {
                // On the diagonals two distances are equal and the first match wins: top, then
                // left, then right. The upper corners therefore take the top shade, and the
                // lower-right one the right shade.
                if (edge == top)
                    c = Lighten(color, 0.55f);
                else if (edge == left)
                    c = Lighten(color, 0.3f);
                else if (edge == right)
                    c = Darken(color, 0.25f);
                else
                    c = Darken(color, 0.45f);
            } else {
                // The face: brighter at the top, with a soft glint near the upper-left corner.
                const float fy = static_cast<float>(y) / size;
                // Halfway down, where fy is 0.5, this lightens by 0.07 and the next line darkens
                // by 0.06.
                c = Lighten(color, 0.14f * (1.0f - fy));
                c = Darken(c, 0.12f * fy);
                // The glint is a Gaussian wider than it is tall. At 64 pixels its centre is near
                // (20.5, 19.2), and it fades to about 37% some 14 pixels sideways or 9 pixels up
                // or down.
                const float gx = (static_cast<float>(x) - size * 0.32f) / (size * 0.22f);
                const float gy = (static_cast<float>(y) - size * 0.3f) / (size * 0.14f);
                const float glint = std::exp(-(gx * gx + gy * gy));
                c = Lighten(c, 0.35f * glint);
            }
            // The helpers preserve alpha, so a see-through input colour still gives an opaque
            // block.
            c.a = 1;
            Put(*picture, x, y, c);
        }
    }
    return picture;
}

std::array<Zorva::PicturePtr, 7> BlockPictures::MakeBlockSprites(int pixels) {
    std::array<Zorva::PicturePtr, 7> sprites;
    for (int type = 0; type < 7; ++type)
        sprites[static_cast<std::size_t>(type)] = MakeBlock(ColorOf(static_cast<PieceType>(type)), pixels);
    return sprites;
}

Zorva::PicturePtr BlockPictures::MakeShadow(int pixels) {
    auto picture = std::make_shared<Zorva::Picture>(pixels, pixels);
    // At 64 pixels the rim is 4: distance 0 has alpha 0.25, 1 to 4 have 0.6, and the inside keeps
    // 0.1.
    const int rim = std::max(2, pixels / 16);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const int edge = std::min({x, y, pixels - 1 - x, pixels - 1 - y});
            Color c{1, 1, 1, 0.1f};
            if (edge < 1)
                c.a = 0.25f;
            else if (edge < 1 + rim)
                c.a = 0.6f;
            Put(*picture, x, y, c);
        }
    }
    return picture;
}

Zorva::PicturePtr BlockPictures::MakeWell(int columns, int rows, int cellPixels) {
    const int width = columns * cellPixels, height = rows * cellPixels;
    auto picture = std::make_shared<Zorva::Picture>(width, height);
    const Color face = Color::FromHex(0x080B14);
    const Color line = Color::FromHex(0x161C2E);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each cell draws its own first column and first row, so lines run along the left and
            // top edges of the well but not along the right and bottom ones.
            const bool onLine = x % cellPixels == 0 || y % cellPixels == 0;
            // A faint glow from the bottom, where the heap grows.
            const float depth = static_cast<float>(y) / static_cast<float>(height);
            Color c = onLine ? line : Lighten(face, 0.035f * depth);
            Put(*picture, x, y, c);
        }
    }
    return picture;
}

Zorva::PicturePtr BlockPictures::MakeGradient(Color top, Color bottom, int height) {
    auto picture = std::make_shared<Zorva::Picture>(4, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour. A one-row picture
        // divides by 1 instead of 0 and shows the top colour.
        const Color c = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, height - 1)));
        for (int x = 0; x < 4; ++x)
            Put(*picture, x, y, c);
    }
    return picture;
}

} // namespace Kolvar
