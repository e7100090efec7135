// Pictures kept at the size they are shown: which size that is, and how the pixels are averaged.
#include "platform/desktop/image/PictureScaler.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace Zorva {
namespace {

using Room = PictureScaler::Room;

TEST(PictureScaler, KeepsThePictureAtTheLargestSizeAnyRoomNeeds) {
    struct Case {
        const char* What;
        std::vector<Room> Rooms;
        std::pair<int, int> Kept;
    } cases[] = {
        {"shown nowhere yet", {}, {1200, 800}},
        {"a room as large", {{1200, 800, true}}, {1200, 800}},
        {"a larger room", {{2400, 2400, false}}, {1200, 800}},
        {"fitted into half its width", {{600, 800, true}}, {600, 400}},
        {"stretched over half its width", {{600, 800, false}}, {1200, 800}},
        {"stretched over a quarter of each side", {{300, 200, false}}, {300, 200}},
        {"fitted into a thin band", {{1200, 80, true}}, {120, 80}},
        {"the larger of two rooms", {{300, 200, true}, {600, 100, false}}, {600, 400}},
        {"one room not laid out", {{300, 200, true}, {0, 0, true}}, {1200, 800}},
        {"a dot of a room", {{1, 1, true}}, {1, 1}},
        {"a fraction of a pixel rounds up", {{400.5f, 1000, true}}, {401, 267}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureScaler::SizeToKeep(1200, 800, c.Rooms), c.Kept) << c.What;
}

std::vector<std::uint8_t> PixelsOf(const PicturePtr& picture) {
    return picture->Pixels();
}

TEST(PictureScaler, EachPixelAveragesThePartItCoversWeightedByAlpha) {
    // Opaque red, opaque blue, clear green, half-clear white.
    Picture square(2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 0, 255, 255, 255, 128});
    // A clear pixel lends no colour; the alpha is the plain average.
    EXPECT_EQ(PixelsOf(PictureScaler::Reduce(square, 1, 1)), (std::vector<std::uint8_t>{153, 51, 153, 160}));
    // Halved across only: each row's two pixels.
    EXPECT_EQ(PixelsOf(PictureScaler::Reduce(square, 1, 2)),
              (std::vector<std::uint8_t>{128, 0, 128, 255, 255, 255, 255, 64}));
    // Never larger than it is.
    EXPECT_EQ(PixelsOf(PictureScaler::Reduce(square, 5, 5)), square.Pixels());

    // Three pixels into two: the middle one is shared half and half.
    Picture line(3, 1, {0, 0, 0, 255, 90, 90, 90, 255, 240, 240, 240, 255});
    EXPECT_EQ(PixelsOf(PictureScaler::Reduce(line, 2, 1)),
              (std::vector<std::uint8_t>{30, 30, 30, 255, 190, 190, 190, 255}));

    // One colour stays that colour at any size.
    Picture plain(1200, 860, std::vector<std::uint8_t>(1200 * 860 * 4, 0));
    auto& pixels = plain.MutablePixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 12;
        pixels[i + 1] = 200;
        pixels[i + 2] = 77;
        pixels[i + 3] = 255;
    }
    PicturePtr small = PictureScaler::Reduce(plain, 561, 402);
    ASSERT_EQ(small->Width(), 561);
    ASSERT_EQ(small->Height(), 402);
    for (size_t i = 0; i < small->Pixels().size(); i += 4)
        ASSERT_EQ(std::vector<std::uint8_t>(small->Pixels().begin() + long(i),
                                            small->Pixels().begin() + long(i) + 4),
                  (std::vector<std::uint8_t>{12, 200, 77, 255}))
            << "pixel " << i / 4;
}

} // namespace
} // namespace Zorva
