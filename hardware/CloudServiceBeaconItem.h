#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace quav::hardware::mobile {

// One entry of the "LocationBeacons" setting: a beacon UUID to range.
struct CloudServiceBeaconItem {
    Zorva::NullableString BeaconUUID;

    static constexpr auto JsonFields() {
        return std::tuple{Zorva::Field("BeaconUUID", &CloudServiceBeaconItem::BeaconUUID)};
    }
};

} // namespace quav::hardware::mobile

extern template struct Zorva::JsonCodec<quav::hardware::mobile::CloudServiceBeaconItem>;
extern template struct Zorva::JsonCodec<std::vector<quav::hardware::mobile::CloudServiceBeaconItem>>;
