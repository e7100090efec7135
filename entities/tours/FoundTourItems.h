#pragma once

#include "entities/tours/HardwareScanSource.h"
#include "entities/tours/TourItem.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"

#include <optional>
#include <tuple>
#include <vector>

namespace Zorva {

// A tour place matched to a capture.
struct FoundTourItems {
    int AppId = 0;                  // the mini-app id of the tour that holds the place
    std::optional<double> Distance; // metres: the beacon's accuracy; 0 for QR and typed captures
    bool BadgeFound = false;        // the place's badge was already earned at the capture
    Zorva::TourItem TourItem;

    static constexpr auto JsonFields() {
        using T = FoundTourItems;
        return std::tuple{Field("AppId", &T::AppId), Field("Distance", &T::Distance),
                          Field("BadgeFound", &T::BadgeFound), Field("TourItem", &T::TourItem)};
    }
};

// Read and written through these codecs, instantiated once in TourData.cpp.
extern template struct JsonCodec<FoundTourItems>;
extern template struct JsonCodec<std::vector<FoundTourItems>>;

} // namespace Zorva
