#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

using BeaconUuid = std::array<uint8_t, 16>;

// The identity and calibration an iBeacon advertises in its manufacturer-specific data: Apple's
// company id 0x004C, then type 0x02, length 0x15, the proximity UUID, major and minor (both big
// endian) and the measured power (signed dBm at one metre).
struct IBeaconFrame {
    BeaconUuid Uuid{};
    uint16_t Major = 0;
    uint16_t Minor = 0;
    int8_t MeasuredPower = 0;

    bool operator==(const IBeaconFrame&) const = default;
};

constexpr uint16_t AppleCompanyId = 0x004C;

// The frame in manufacturer data as a Bluetooth stack hands it over: the company id apart, the
// bytes after it. Anything else (another company, another type, a wrong length) gives nullopt.
std::optional<IBeaconFrame> ParseIBeaconManufacturerData(uint16_t companyId, std::span<const uint8_t> data);

// The frame in raw advertising data (length-type-value structures as a radio receives them): the
// first manufacturer-specific structure that holds one. A structure that runs past the end makes
// the whole advertisement unreadable; a zero length ends it (the rest is padding).
std::optional<IBeaconFrame> ParseIBeaconAdvertisement(std::span<const uint8_t> advertisingData);

// The manufacturer data of a frame, without the company id (what ParseIBeaconManufacturerData reads).
std::vector<uint8_t> EncodeIBeaconManufacturerData(const IBeaconFrame& frame);

// "e2c56db5-dffb-48d2-b060-d0f5a71096e0" (lower case).
std::string FormatBeaconUuid(const BeaconUuid& uuid);
// 32 hex digits in any case, with or without the four hyphens of the 8-4-4-4-12 form.
std::optional<BeaconUuid> ParseBeaconUuid(std::string_view text);

} // namespace Zorva
