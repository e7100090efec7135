#pragma once

#include "entities/tours/TourItem.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace Zorva {

// One tour of a mini-app, as the e-content service gives it: its places and its party item.
struct TourData {
    NullableString AppId; // the mini-app id as decimal text
    NullableString AppDescription;
    NullableString ApplicationLevel1MapURL;
    NullableString ApplicationLevel2MapURL;
    NullableString ApplicationLevel3MapURL;
    std::vector<TourItem> TourItems;

    // AppId as a number (blanks around it and a sign allowed); 0 when it is not one. Written with
    // the record, ignored when read.
    int AppIdInt() const;

    // A whole number as the service writes ids: decimal digits, a sign allowed before them and
    // blanks around; none for anything else or a number out of range.
    static std::optional<int> ParseDecimal(std::string_view text);

    static constexpr auto JsonFields() {
        return std::tuple{ComputedField("AppIdInt", &TourData::AppIdInt),
                          Field("AppId", &TourData::AppId),
                          Field("AppDescription", &TourData::AppDescription),
                          Field("ApplicationLevel1MapURL", &TourData::ApplicationLevel1MapURL),
                          Field("ApplicationLevel2MapURL", &TourData::ApplicationLevel2MapURL),
                          Field("ApplicationLevel3MapURL", &TourData::ApplicationLevel3MapURL),
                          Field("TourItems", &TourData::TourItems)};
    }
};

// Read and written through these codecs, instantiated once in TourData.cpp.
extern template struct JsonCodec<TourData>;
extern template struct JsonCodec<std::vector<TourData>>;

} // namespace Zorva
