/*
 * Checks that encoded bytes come back as RGBA pixels of the right size, and that input which
 * claims too many pixels or is neither PNG nor JPEG ends in an error instead of a picture. The
 * accepted files are built in memory by the TestPictures helpers, so their colours are known
 * beforehand; the refused ones are spelled out as raw bytes.
 */
#include "platform/desktop/image/PictureDecoder.h"
#include "tests/desktop_image/TestPictures.h"

#include <gtest/gtest.h>

namespace Zorva::Testing {
namespace {

TEST(PictureDecoder, DecodesPngAndJpegToRgbaRowsTopToBottom) {
    auto png = PictureDecoder::Decode(MakePng(7, 3));
    ASSERT_TRUE(png.Picture) << png.Error;
    EXPECT_EQ(png.Picture->Width(), 7);
    EXPECT_EQ(png.Picture->Height(), 3);
    EXPECT_EQ(png.Picture->Pixels().size(), 7u * 3 * 4);
    EXPECT_EQ(png.Picture->Pixels()[0], 255); // red top-left

    const std::string jpegBytes = MakeJpeg(64, 48);
    auto header = PictureDecoder::ReadHeader(jpegBytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Kind, PictureDecoder::Format::Jpeg);
    EXPECT_EQ(header->Width, 64);
    EXPECT_EQ(header->Height, 48);
    auto jpeg = PictureDecoder::Decode(jpegBytes);
    ASSERT_TRUE(jpeg.Picture) << jpeg.Error;
    EXPECT_EQ(jpeg.Picture->Width(), 64);
    // The middle is green, give or take the compression.
    const auto& p = jpeg.Picture->Pixels();
    // Row 24, column 32, in rows of 64 pixels of 4 bytes: (24 * 64 + 32) * 4 = 6272 is the red
    // byte, and the next one is green.
    std::size_t middle = (std::size_t(24) * 64 + 32) * 4;
    EXPECT_NEAR(p[middle + 1], 200, 8);
    EXPECT_NEAR(p[middle], 0, 8);
    EXPECT_EQ(p[middle + 3], 255);
}

TEST(PictureDecoder, RefusesOtherFormatsAndOversizedHeadersBeforeDecoding) {
    // A PNG header claiming 100000 x 100000 pixels, with no picture data behind it.
    std::string forged("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x06\0\0\0", 29);
    // The bytes 00 01 86 A0 are 100000 in big-endian order. The explicit length of 29 keeps the
    // string from ending at its first zero byte.
    auto header = PictureDecoder::ReadHeader(forged);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Width, 100000);
    auto refused = PictureDecoder::Decode(forged);
    EXPECT_FALSE(refused.Picture);
    EXPECT_NE(refused.Error.find("100000x100000 pixels refused"), std::string::npos) << refused.Error;

    // The third input opens and closes like a JPEG but has no frame between to give a size.
    for (std::string bytes : {std::string(), std::string("GIF89a...."), std::string("\xFF\xD8\xFF\xD9", 4),
                              std::string("BM\0\0\0\0", 6)}) {
        auto result = PictureDecoder::Decode(bytes);
        EXPECT_FALSE(result.Picture);
        EXPECT_EQ(result.Error, "not a PNG or JPEG picture");
    }
}

} // namespace
} // namespace Zorva::Testing
