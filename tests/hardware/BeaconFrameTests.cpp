/*
 * Feeds raw advertising bytes to the iBeacon parser and checks that it gives the exact identity
 * and power, or nothing at all for foreign and malformed data. The table rows hold their bytes as
 * hex text, which Bytes turns into the vector the parser takes, and one parameterised test serves
 * the whole table. Two plain tests cover the way back, from a frame to bytes, and the text forms
 * of a UUID.
 */
#include "platform/services/IBeaconFrame.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace Zorva;

namespace {

// Reads tokens separated by white space as base 16, so "1A FF" gives 26 and 255. Empty text gives
// an empty vector; a token that does not start as a hex number makes std::stoul throw.
std::vector<uint8_t> Bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    std::istringstream in(hex);
    std::string byte;
    while (in >> byte)
        out.push_back(uint8_t(std::stoul(byte, nullptr, 16)));
    return out;
}

struct FrameCase {
    const char* Name;
    const char* Advertisement; // raw advertising data, as a radio hears it
    // No value means the parser must refuse the data; the three numbers below are then not looked
    // at.
    std::optional<std::string> Uuid;
    int Major = 0;
    int Minor = 0;
    int Power = 0;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in place of a byte
// dump of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.Name;
}

class RecordedAdvertisements : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RecordedAdvertisements, GiveTheIBeaconOrNothing) {
    const FrameCase& c = GetParam();
    auto frame = ParseIBeaconAdvertisement(Bytes(c.Advertisement));
    // Compares acceptance in both directions. Past this line a parsed frame implies an expected
    // UUID, so the optional can be dereferenced.
    ASSERT_EQ(frame.has_value(), c.Uuid.has_value());
    if (!frame)
        return;
    EXPECT_EQ(FormatBeaconUuid(frame->Uuid), *c.Uuid);
    EXPECT_EQ(frame->Major, c.Major);
    EXPECT_EQ(frame->Minor, c.Minor);
    EXPECT_EQ(frame->MeasuredPower, c.Power);
}

// In the first row 1A announces 26 bytes: type FF, company 4C 00, then 02 15, sixteen UUID bytes,
// major 00 01, minor 00 02 and C5, which is 197 - 256 = -59 as a signed byte. The company id has
// its low byte first, while major and minor have their high byte first: 03 E9 is 1001.
INSTANTIATE_TEST_SUITE_P(
    Frames, RecordedAdvertisements,
    ::testing::Values(
        FrameCase{"iBeacon after the flags",
                  "02 01 06 1A FF 4C 00 02 15 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02 C5",
                  "b9407f30-f5f8-466e-aff9-25556b57fe6d", 1, 2, -59},
        FrameCase{"iBeacon alone, large numbers, padded",
                  "1A FF 4C 00 02 15 E2 C5 6D B5 DF FB 48 D2 B0 60 D0 F5 A7 10 96 E0 FF FE 03 E9 B3 00 00 00",
                  "e2c56db5-dffb-48d2-b060-d0f5a71096e0", 65534, 1001, -77},
        FrameCase{"iBeacon after a name",
                  "05 09 5A 6F 72 76 1A FF 4C 00 02 15 3D 1F 6A 2E 8B 4C 4F 0E 9A 7D 51 C2 E8 B6 F0 94 00 01 "
                  "03 E9 C8",
                  "3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094", 1, 1001, -56},
        // foreign frames
        FrameCase{
            "AltBeacon (another company)",
            "02 01 06 1B FF 18 01 BE AC B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02 C5 00",
            std::nullopt},
        FrameCase{
            "Eddystone UID (service data)",
            "02 01 06 03 03 AA FE 17 16 AA FE 00 E7 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 00 00",
            std::nullopt},
        FrameCase{"Apple, not an iBeacon (nearby info)", "02 01 1A 0A FF 4C 00 10 05 01 18 2C 4E 2B",
                  std::nullopt},
        FrameCase{"Apple company id the wrong way round",
                  "1A FF 00 4C 02 15 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02 C5",
                  std::nullopt},
        // malformed
        FrameCase{"length byte 0x14",
                  "1A FF 4C 00 02 14 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02 C5",
                  std::nullopt},
        FrameCase{"one byte short",
                  "19 FF 4C 00 02 15 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02",
                  std::nullopt},
        FrameCase{"one byte too many",
                  "1B FF 4C 00 02 15 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02 C5 00",
                  std::nullopt},
        FrameCase{"structure runs past the end",
                  "02 01 06 1A FF 4C 00 02 15 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00",
                  std::nullopt},
        FrameCase{"a broken structure after the iBeacon spoils the whole",
                  "1A FF 4C 00 02 15 B9 40 7F 30 F5 F8 46 6E AF F9 25 55 6B 57 FE 6D 00 01 00 02 C5 09 09 41",
                  std::nullopt},
        FrameCase{"manufacturer data without a company", "01 FF 02 01 06", std::nullopt},
        FrameCase{"nothing", "", std::nullopt}, FrameCase{"padding only", "00 00 00", std::nullopt}));

// The values are chosen to expose slips: 258 is 01 02 in bytes, so a swapped order would read back
// as 513, while 65535 and -128 are the ends of their ranges. The 23 bytes are 02 15, sixteen for
// the UUID, two each for major and minor and one for the power.
TEST(IBeaconFrame, EncodesWhatItParses) {
    IBeaconFrame frame;
    frame.Uuid = *ParseBeaconUuid("3D1F6A2E8B4C4F0E9A7D51C2E8B6F094");
    frame.Major = 258;
    frame.Minor = 65535;
    frame.MeasuredPower = -128;
    auto data = EncodeIBeaconManufacturerData(frame);
    ASSERT_EQ(data.size(), 23u);
    EXPECT_EQ(ParseIBeaconManufacturerData(AppleCompanyId, data), frame);
    // The company id travels beside the data, not in it, so the same bytes are refused under
    // another id.
    EXPECT_FALSE(ParseIBeaconManufacturerData(0x0118, data));
}

// Input may be upper case, with hyphens or, as in the test above, without; the formatted text is
// lower case with hyphens.
TEST(IBeaconFrame, ReadsUuidsInEitherForm) {
    EXPECT_EQ(FormatBeaconUuid(*ParseBeaconUuid("B9407F30-F5F8-466E-AFF9-25556B57FE6D")),
              "b9407f30-f5f8-466e-aff9-25556b57fe6d");
    // Hyphens are expected complete or not at all: here just the first is missing.
    EXPECT_FALSE(ParseBeaconUuid("B9407F30F5F8-466E-AFF9-25556B57FE6D"));
    EXPECT_FALSE(ParseBeaconUuid("B9407F30-F5F8-466E-AFF9-25556B57FE6G"));
    EXPECT_FALSE(ParseBeaconUuid("1TEST1234"));
    EXPECT_FALSE(ParseBeaconUuid(""));
}

} // namespace
