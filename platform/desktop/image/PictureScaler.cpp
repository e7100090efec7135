/*
 * Chooses how large a picture must stay for the places that show it, and shrinks it by averaging
 * the source area under each target pixel. SizeToKeep gives the size and Reduce makes the picture,
 * with coverage weights worked out once per column and once per row. Colours are weighted by alpha
 * while summed and divided by it at the end. Neither method enlarges a picture.
 */
#include "platform/desktop/image/PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Zorva {

namespace {

// How much of each source pixel (from First on) one pixel of the smaller picture covers.
struct Span {
    int First = 0;
    std::vector<float> Weights;
};

// Splits from source pixels into to equal stretches, with partial weights at the edges. For 5 to 2
// the step is 2.5: the first span starts at 0 with weights 1, 1, 0.5, the second at 2 with 0.5, 1,
// 1. to must be above zero.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        const double start = i * step, end = std::min(double(from), (i + 1) * step);
        Span& span = spans[size_t(i)];
        span.First = int(std::floor(start));
        for (int s = span.First; s < from && s < end; ++s)
            span.Weights.push_back(float(std::min(end, s + 1.0) - std::max(start, double(s))));
    }
    return spans;
}

std::uint8_t Byte(float v) {
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

std::pair<int, int> PictureScaler::SizeToKeep(int width, int height, const std::vector<Room>& rooms) {
    if (width <= 0 || height <= 0 || rooms.empty())
        return {width, height};
    double scale = 0;
    for (const Room& room : rooms) {
        if (room.Width < 1 || room.Height < 1)
            return {width, height}; // not laid out yet: its size is not known
        const double across = double(room.Width) / width, down = double(room.Height) / height;
        // KeepsAspect takes the scale that fits inside the room, otherwise the one that covers it;
        // the most demanding room wins. For 1000x500 in a 200x200 room that is 0.2 (200x100) or
        // 0.4 (400x200).
        scale = std::max(scale, room.KeepsAspect ? std::min(across, down) : std::max(across, down));
    }
    if (scale >= 1)
        return {width, height};
    // A hair over a whole pixel (rounding) is that pixel, not the next.
    auto side = [scale](int length) { return std::clamp(int(std::ceil(length * scale - 1e-6)), 1, length); };
    // Rounded up, so 300.2 gives 301 while 300.0000001 stays 300. A very thin picture keeps at
    // least one pixel a side.
    return {side(width), side(height)};
}

PicturePtr PictureScaler::Reduce(const Picture& picture, int width, int height) {
    const int fromWidth = picture.Width(), fromHeight = picture.Height();
    width = std::clamp(width, 1, std::max(1, fromWidth));
    height = std::clamp(height, 1, std::max(1, fromHeight));
    if (width == fromWidth && height == fromHeight)
        return std::make_shared<Picture>(picture);
    const std::vector<Span> across = Spans(fromWidth, width), down = Spans(fromHeight, height);
    // Source pixels under one target pixel, as a fraction: 5x4 to 2x2 gives 2.5 * 2 = 5.
    const float area = float(fromWidth) / float(width) * float(fromHeight) / float(height);
    const auto& from = picture.Pixels();
    auto reduced = std::make_shared<Picture>(width, height);
    auto& to = reduced->MutablePixels();

    // Row by row: each source row reduced across (alpha-weighted), then summed down into the row.
    std::vector<float> sum(size_t(width) * 4);
    // The sums hold a single target row, so they must be zeroed for each y.
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& rows = down[size_t(y)];
        for (size_t r = 0; r < rows.Weights.size(); ++r) {
            const std::uint8_t* source = from.data() + size_t(rows.First + int(r)) * size_t(fromWidth) * 4;
            for (int x = 0; x < width; ++x) {
                const Span& columns = across[size_t(x)];
                float red = 0, green = 0, blue = 0, alpha = 0;
                for (size_t c = 0; c < columns.Weights.size(); ++c) {
                    const std::uint8_t* p = source + size_t(columns.First + int(c)) * 4;
                    // Weighting colour by alpha keeps the hidden colour of transparent pixels from
                    // bleeding into the edges.
                    const float a = columns.Weights[c] * p[3];
                    red += a * p[0];
                    green += a * p[1];
                    blue += a * p[2];
                    alpha += a;
                }
                float* s = sum.data() + size_t(x) * 4;
                const float weight = rows.Weights[r];
                s[0] += weight * red;
                s[1] += weight * green;
                s[2] += weight * blue;
                s[3] += weight * alpha;
            }
        }
        std::uint8_t* target = to.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const float* s = sum.data() + size_t(x) * 4;
            std::uint8_t* p = target + size_t(x) * 4;
            // Dividing by the summed alpha undoes the weighting. Opaque red beside a transparent
            // pixel, halved across, stays red 255 with alpha 255 / 2, rounded to 128. With no
            // alpha there is nothing to divide by, so the colour bytes stay as the new picture had
            // them.
            if (s[3] > 0) {
                p[0] = Byte(s[0] / s[3]);
                p[1] = Byte(s[1] / s[3]);
                p[2] = Byte(s[2] / s[3]);
            }
            // Alpha is averaged over the whole area, transparent parts included.
            p[3] = Byte(s[3] / area);
        }
    }
    return reduced;
}

} // namespace Zorva
