#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"

#include <string>
#include <tuple>
#include <vector>

namespace quav::hardware::mobile {

// The app's copy of a ranged beacon, handed to the listeners of beacon detections. Written as JSON
// for the log only.
struct BeaconItem {
    std::string UUID;
    double Accuracy = 0; // metres, as ranged
    int Major = 0;
    int Minor = 0;

    static constexpr auto JsonFields() {
        return std::tuple{
            Zorva::Field("UUID", &BeaconItem::UUID), Zorva::Field("Accuracy", &BeaconItem::Accuracy),
            Zorva::Field("Major", &BeaconItem::Major), Zorva::Field("Minor", &BeaconItem::Minor)};
    }
};

} // namespace quav::hardware::mobile

extern template struct Zorva::JsonCodec<quav::hardware::mobile::BeaconItem>;
extern template struct Zorva::JsonCodec<std::vector<quav::hardware::mobile::BeaconItem>>;
