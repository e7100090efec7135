/*
 * Shrinks a picture into a box by averaging the block of source pixels behind each new pixel. The
 * four channels are averaged separately, without weighting colour by alpha. A null, empty or
 * already fitting picture is returned as the same object, so callers must not assume a copy.
 */
#include "platform/desktop/reports/PictureFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Zorva {

PicturePtr PictureFitting::FitWithin(const PicturePtr& picture, int maximumWidth, int maximumHeight) {
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return picture;
    const int width = picture->Width();
    const int height = picture->Height();
    maximumWidth = std::max(1, maximumWidth);
    maximumHeight = std::max(1, maximumHeight);
    if (width <= maximumWidth && height <= maximumHeight)
        return picture;
    // The tighter side decides: 1920 x 1080 into 800 x 600 gives min(0.417, 0.556), hence 800 x
    // 450.
    const double scale = std::min(double(maximumWidth) / width, double(maximumHeight) / height);
    // The clamp keeps thin pictures alive: 1000 x 1 into 100 x 100 would round to a height of 0.
    const int w = std::clamp(int(std::lround(width * scale)), 1, maximumWidth);
    const int h = std::clamp(int(std::lround(height * scale)), 1, maximumHeight);

    auto out = std::make_shared<Picture>(w, h);
    const std::vector<uint8_t>& from = picture->Pixels();
    std::vector<uint8_t>& to = out->MutablePixels();
    for (int y = 0; y < h; ++y) {
        // The source rows this row covers (at least one).
        const int y0 = int(int64_t(y) * height / h);
        // Each range ends where the next begins: 5 rows made into 2 are split as 0-1 and 2-4.
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * height / h));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(int64_t(x) * width / w);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * width / w));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = &from[(size_t(sy) * size_t(width) + size_t(x0)) * 4];
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            }
            // Half the count is added before dividing, to round to nearest: a sum of 7 over 4
            // pixels gives 2, not 1.
            const uint64_t count = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint8_t* q = &to[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c)
                q[c] = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return out;
}

} // namespace Zorva
