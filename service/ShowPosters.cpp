/*
 * Paints a show's picture as a pure function of its arguments. Draw picks a palette and a random
 * seed from the show's id, fills the sky, then paints stars, the band with its hills, the frame,
 * the title and the caption in that order, each over what is already there. Sequence supplies the
 * scatter of stars and hills, and Wrap breaks the title into lines again at each smaller scale
 * until it fits. Nothing is kept between calls.
 */
#include "service/ShowPosters.h"

#include "service/RgbImage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorva::Service {

namespace {

// Sky is the background, Band the ground and hills, Accent the stars, frame and museum name, Ink
// the title.
struct Palette {
    Rgb Sky, Band, Accent, Ink;
};

// A palette per show, chosen by its id.
constexpr Palette Palettes[] = {
    {{0x0B, 0x1D, 0x3A}, {0x16, 0x33, 0x5E}, {0xF5, 0xC5, 0x42}, {0xFF, 0xFF, 0xFF}},
    {{0x1E, 0x3D, 0x2F}, {0x2E, 0x5E, 0x48}, {0xE8, 0x9F, 0x4F}, {0xFF, 0xFF, 0xFF}},
    {{0x4A, 0x2C, 0x1A}, {0x6E, 0x45, 0x2B}, {0xF1, 0xD3, 0x9B}, {0xFF, 0xFA, 0xF0}},
    {{0x2B, 0x1B, 0x4A}, {0x45, 0x2F, 0x73}, {0x9A, 0xE6, 0xD8}, {0xFF, 0xFF, 0xFF}},
};

// A small generator of its own, so a picture is the same on every run.
struct Sequence {
    std::uint32_t State;
    // Returns 0 to bound - 1; bound must be positive, as it is the divisor. The low eight bits are
    // dropped because in a generator that wraps at 2^32 they repeat after short cycles.
    int Next(int bound) {
        State = State * 1664525u + 1013904223u;
        return static_cast<int>((State >> 8) % static_cast<std::uint32_t>(bound));
    }
};

// The words of `title` in lines no wider than `width` at `scale`.
std::vector<std::string> Wrap(std::string_view title, int width, int scale) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < title.size()) {
        // The last word has no space after it, so find gives npos and min turns that into the
        // title's end.
        const std::size_t end = std::min(title.find(' ', at), title.size());
        const std::string word(title.substr(at, end - at));
        at = end + 1;
        // Two spaces in a row, or one at the start, give an empty word.
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word wider than the line still gets a line of its own, never cut; Draw finds such
        // lines and lowers the scale.
        if (!line.empty() && RgbImage::TextWidth(longer, scale) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

RgbImage ShowPosters::Draw(int showId, std::string_view title, std::string_view museumName, bool thumbnail) {
    // The unsigned cast keeps the index within the table for a negative id too: -1 gives 3.
    const Palette& palette = Palettes[static_cast<std::size_t>(showId) % std::size(Palettes)];
    const int width = thumbnail ? ThumbnailSize : PosterWidth;
    const int height = thumbnail ? ThumbnailSize : PosterHeight;
    RgbImage image(width, height, palette.Sky);

    // Stars over the sky, a horizon band with hills, and a frame.
    Sequence random{static_cast<std::uint32_t>(showId) * 2654435761u};
    const int horizon = height * 2 / 3;
    // One star per 2500 pixels: 324 on the poster, 51 on the thumbnail.
    for (int i = 0; i < width * height / 2500; ++i) {
        const int size = 1 + random.Next(3);
        image.FillRect(random.Next(width), random.Next(horizon), size, size, palette.Accent);
    }
    // Painted after the stars, so it covers the part of a star that reaches below the horizon.
    image.FillRect(0, horizon, width, height - horizon, palette.Band);
    for (int x = 0; x < width; x += width / 8) {
        const int hill = height / 12 + random.Next(height / 10);
        // One pixel wider than the step, so that neighbouring hills overlap without a gap.
        image.FillRect(x, horizon - hill, width / 8 + 1, hill, palette.Band);
    }
    const int frame = std::max(4, width / 120);
    image.StrokeRect(frame * 2, frame * 2, width - frame * 4, height - frame * 4, frame, palette.Accent);

    // The title, as large as fits, centred above the horizon; the museum's name below.
    const int margin = width / 10;
    int scale = thumbnail ? 5 : 11;
    std::vector<std::string> lines = Wrap(title, width - 2 * margin, scale);
    // On the poster the lines may be 960 pixels wide and the block 330 high (450 - 120). Scale 2
    // is the floor: a title that does not fit even then is drawn at that scale anyway.
    while (scale > 2 &&
           (static_cast<int>(lines.size()) * RgbImage::TextHeight(scale) * 3 / 2 > horizon - margin ||
            std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return RgbImage::TextWidth(l, scale) > width - 2 * margin;
            }))) {
        --scale;
        lines = Wrap(title, width - 2 * margin, scale);
    }
    const int lineHeight = RgbImage::TextHeight(scale) * 3 / 2;
    int y = (horizon - static_cast<int>(lines.size()) * lineHeight) / 2 + scale;
    for (const std::string& line : lines) {
        image.DrawText((width - RgbImage::TextWidth(line, scale)) / 2, y, line, scale, palette.Ink);
        y += lineHeight;
    }
    const int captionScale = thumbnail ? 2 : 4;
    image.DrawText((width - RgbImage::TextWidth(museumName, captionScale)) / 2,
                   horizon + (height - horizon - RgbImage::TextHeight(captionScale)) / 2, museumName,
                   captionScale, palette.Accent);
    return image;
}

} // namespace Zorva::Service
