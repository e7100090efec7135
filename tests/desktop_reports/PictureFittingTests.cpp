// Screenshots made to fit, and written as PNG files that read back as they were.
#include "platform/desktop/image/PictureDecoder.h"
#include "platform/desktop/reports/PictureFitting.h"
#include "platform/desktop/reports/PngEncoder.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// A picture's size, the box it must fit into and the size expected back.
struct FitCase {
    int Width, Height, MaxWidth, MaxHeight;
    int ExpectedWidth, ExpectedHeight;
};

TEST(PictureFitting, KeepsTheAspectAndTheLargestSizeThatFits) {
    // One scale serves both sides: 1080 x 1920 into 512 x 512 shrinks by 512 / 1920, giving 288 x
    // 512. For 3000 x 1 the same rule would leave a height of 0.17, which is held at 1.
    const FitCase cases[] = {
        {1080, 1920, 2048, 2048, 1080, 1920}, // fits already
        {4096, 1024, 2048, 2048, 2048, 512},  {1024, 4096, 2048, 2048, 512, 2048},
        {1080, 1920, 512, 512, 288, 512},     {3000, 1, 512, 512, 512, 1}, // never below one pixel
        {3000, 3000, 2048, 2048, 2048, 2048},
    };
    for (const FitCase& c : cases) {
        auto picture = std::make_shared<Picture>(c.Width, c.Height);
        PicturePtr fitted = PictureFitting::FitWithin(picture, c.MaxWidth, c.MaxHeight);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->Width(), c.ExpectedWidth) << c.Width << "x" << c.Height;
        EXPECT_EQ(fitted->Height(), c.ExpectedHeight) << c.Width << "x" << c.Height;
        EXPECT_EQ(fitted->Pixels().size(), size_t(fitted->Width()) * size_t(fitted->Height()) * 4);
        if (c.Width <= c.MaxWidth && c.Height <= c.MaxHeight) {
            EXPECT_EQ(fitted, picture); // the same picture, not a copy
        }
    }
}

TEST(PictureFitting, EachPixelIsTheMeanOfThoseItCovers) {
    // 4 x 2: the left half black, the right half white, one grey pixel among the white.
    auto picture = std::make_shared<Picture>(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The first 4 is the width and the last the bytes per pixel, so the grey pixel at x =
            // 3, y = 1 starts at byte (4 + 3) * 4 = 28.
            uint8_t* p = &picture->MutablePixels()[(size_t(y) * 4 + size_t(x)) * 4];
            const uint8_t value = x < 2 ? 0 : (x == 3 && y == 1 ? 128 : 255);
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    }
    // The width decides here: 4 x 2 is halved to 2 x 1, so each resulting pixel covers a block of
    // 2 x 2.
    PicturePtr fitted = PictureFitting::FitWithin(picture, 2, 2);
    ASSERT_EQ(fitted->Width(), 2);
    ASSERT_EQ(fitted->Height(), 1);
    EXPECT_EQ(fitted->Pixels()[0], 0);
    // Byte 4 is the red of the second pixel. Its block sums to 893, and adding 2 before dividing
    // by 4 rounds to the nearest value, 223.
    EXPECT_EQ(fitted->Pixels()[4], (255 * 3 + 128 + 2) / 4);
    EXPECT_EQ(fitted->Pixels()[7], 255);
}

TEST(PngEncoder, WritesPicturesThatReadBackPixelForPixel) {
    auto picture = std::make_shared<Picture>(37, 23);
    // The pattern varies in every channel, alpha included, so swapped channels or shifted rows
    // would show up in the comparison.
    for (size_t i = 0; i < picture->Pixels().size(); ++i)
        picture->MutablePixels()[i] = uint8_t(i * 7 + i / 5);
    const std::string png = PngEncoder::Encode(*picture);
    ASSERT_FALSE(png.empty());
    // A PNG file starts with the byte 0x89, so its letters begin at index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    PictureDecoder::Result decoded = PictureDecoder::Decode(png);
    ASSERT_TRUE(decoded.Picture) << decoded.Error;
    EXPECT_EQ(decoded.Picture->Width(), 37);
    EXPECT_EQ(decoded.Picture->Height(), 23);
    EXPECT_EQ(decoded.Picture->Pixels(), picture->Pixels());

    // A picture that cannot be encoded gives an empty string: first one without pixels, then one
    // with 3 bytes where 2 * 2 * 4 = 16 are needed.
    EXPECT_EQ(PngEncoder::Encode(Picture(0, 0)), "");
    EXPECT_EQ(PngEncoder::Encode(Picture(2, 2, {1, 2, 3})), ""); // fewer pixels than its size
}

} // namespace
