/*
 * Converts iBeacon frames between manufacturer-data bytes and IBeaconFrame, and beacon UUIDs
 * between bytes and text. The advertisement parser walks the raw structures and hands candidate
 * payloads to the manufacturer-data parser, which alone decides whether they hold a frame. The
 * encoder writes the same offsets that parser reads, so a layout change must touch both.
 */
#include "platform/services/IBeaconFrame.h"

#include "platform/base/HexDigit.h"

namespace Zorva {

namespace {

constexpr uint8_t IBeaconType = 0x02;
constexpr uint8_t IBeaconLength = 0x15;
// The length byte counts what follows it: 2 + 0x15 = 23 bytes, indices 0 to 22.
constexpr size_t FrameSize = 2 + IBeaconLength;
constexpr uint8_t ManufacturerSpecificData = 0xFF;

} // namespace

std::optional<IBeaconFrame> ParseIBeaconManufacturerData(uint16_t companyId, std::span<const uint8_t> data) {
    // The size test precedes the byte reads, so a short or empty span is refused before any index
    // is used.
    if (companyId != AppleCompanyId || data.size() != FrameSize || data[0] != IBeaconType ||
        data[1] != IBeaconLength)
        return std::nullopt;
    IBeaconFrame frame;
    for (size_t i = 0; i < frame.Uuid.size(); ++i)
        frame.Uuid[i] = data[2 + i];
    frame.Major = uint16_t((data[18] << 8) | data[19]);
    frame.Minor = uint16_t((data[20] << 8) | data[21]);
    frame.MeasuredPower = int8_t(data[22]);
    return frame;
}

std::optional<IBeaconFrame> ParseIBeaconAdvertisement(std::span<const uint8_t> advertisingData) {
    size_t at = 0;
    std::optional<IBeaconFrame> found;
    while (at < advertisingData.size()) {
        const size_t length = advertisingData[at];
        if (length == 0)
            break;
        if (at + 1 + length > advertisingData.size())
            return std::nullopt;
        const uint8_t type = advertisingData[at + 1];
        // Length 3 covers the type and both company bytes, so the reads below stay inside the
        // structure. The walk goes on after a hit because a later overrun still discards the
        // frame.
        if (!found && type == ManufacturerSpecificData && length >= 3) {
            // Low byte first, unlike major and minor: 4C 00 gives 0x004C.
            const uint16_t company = uint16_t(advertisingData[at + 2] | (advertisingData[at + 3] << 8));
            found = ParseIBeaconManufacturerData(company, advertisingData.subspan(at + 4, length - 3));
        }
        at += 1 + length;
    }
    return found;
}

std::vector<uint8_t> EncodeIBeaconManufacturerData(const IBeaconFrame& frame) {
    std::vector<uint8_t> data(FrameSize);
    data[0] = IBeaconType;
    data[1] = IBeaconLength;
    for (size_t i = 0; i < frame.Uuid.size(); ++i)
        data[2 + i] = frame.Uuid[i];
    data[18] = uint8_t(frame.Major >> 8);
    data[19] = uint8_t(frame.Major & 0xFF);
    data[20] = uint8_t(frame.Minor >> 8);
    data[21] = uint8_t(frame.Minor & 0xFF);
    data[22] = uint8_t(frame.MeasuredPower);
    return data;
}

std::string FormatBeaconUuid(const BeaconUuid& uuid) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < uuid.size(); ++i) {
        // Byte indices, two digits each, so the hyphens land at text positions 8, 13, 18 and 23.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += Hex[uuid[i] >> 4];
        text += Hex[uuid[i] & 0xF];
    }
    return text;
}

std::optional<BeaconUuid> ParseBeaconUuid(std::string_view text) {
    const bool hyphenated = text.size() == 36;
    if (!hyphenated && text.size() != 32)
        return std::nullopt;
    BeaconUuid uuid{};
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = HexDigitValue(text[i]);
        if (value < 0)
            return std::nullopt;
        // Even digits fill the high half, odd ones the low: "e2" gives 0xE0, then 0xE2.
        uuid[digit / 2] = uint8_t(uuid[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
        ++digit;
    }
    return uuid;
}

} // namespace Zorva
