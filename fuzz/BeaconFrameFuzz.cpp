// Advertisement bytes: whatever a radio hears, the parser gives an iBeacon frame or nothing; a
// frame it gives encodes to manufacturer data that reads back to the same frame, and its UUID
// prints and reads back to the same bytes. The closest-beacon rounding of any accuracy, when it
// has a decimal, prints a number that reads back to the rounded decimal.
#include "FuzzCheck.h"
#include "hardware/BeaconAccuracy.h"
#include "platform/services/IBeaconFrame.h"

#include <cstring>
#include <string>

using namespace Zorva;
using quav::hardware::mobile::BeaconAccuracy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (auto frame = ParseIBeaconAdvertisement(bytes)) {
        auto encoded = EncodeIBeaconManufacturerData(*frame);
        auto again = ParseIBeaconManufacturerData(AppleCompanyId, encoded);
        ZORVA_FUZZ_CHECK(again && *again == *frame, "frame does not read back");
        auto uuid = ParseBeaconUuid(FormatBeaconUuid(frame->Uuid));
        ZORVA_FUZZ_CHECK(uuid && *uuid == frame->Uuid,
                         "UUID does not read back: " + FormatBeaconUuid(frame->Uuid));
    }
    if (size >= 2) {
        const uint16_t company = uint16_t(data[0] | (data[1] << 8));
        auto frame = ParseIBeaconManufacturerData(company, bytes.subspan(2));
        ZORVA_FUZZ_CHECK(!frame || company == AppleCompanyId, "a frame of another company");
    }
    if (size >= sizeof(double)) {
        double accuracy;
        std::memcpy(&accuracy, data, sizeof accuracy);
        if (auto value = BeaconAccuracy::FromDouble(accuracy)) {
            for (int decimals : {0, 2}) {
                BeaconAccuracy rounded = value->Rounded(decimals);
                ZORVA_FUZZ_CHECK(rounded.Scale() <= decimals || rounded.Scale() == value->Scale(),
                                 "scale grew");
                const std::string text = rounded.ToString();
                auto back = BeaconAccuracy::FromDouble(std::stod(text));
                ZORVA_FUZZ_CHECK(!back || back->Rounded(decimals) == rounded,
                                 "rounded value does not read back: " + text);
            }
        }
    }
    return 0;
}
