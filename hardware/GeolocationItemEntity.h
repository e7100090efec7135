#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// One of the institution's buildings, from the "HomeBuildingGeolocationList" setting: its outline's
// corners in order, each "latitude,longitude" in decimal degrees.
struct GeolocationItemEntity {
    NullableString LocationName;
    std::vector<std::string> Geolocations;

    static constexpr auto JsonFields() {
        return std::tuple{Field("LocationName", &GeolocationItemEntity::LocationName),
                          Field("Geolocations", &GeolocationItemEntity::Geolocations)};
    }
};

extern template struct JsonCodec<GeolocationItemEntity>;
extern template struct JsonCodec<std::vector<GeolocationItemEntity>>;

} // namespace Zorva
