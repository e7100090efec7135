#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>

namespace Zorva {

// The content-managed presentation of the show or event behind a ticket or a reservable time slot.
struct CmsDataEntity {
    int ShowReferenceId = 0;
    int ReservationTypeId = 0;
    int ReservationId = 0;
    NullableString ShowTitle; // the display title of tickets and slots
    NullableString FullDescription;
    NullableString ThumbnailImage; // picture address of slot rows
    NullableString FullSizeImage;  // background of the scan view; fallback picture of slot rows
    NullableString ShortDescription;
    NullableString Video;
    NullableString ShowSubtitle;
    NullableString AgeRange;          // shown as it is on slot rows
    NullableString AvailabilityDates; // shown as it is on slot rows
    NullableString Duration;          // shown as it is on slot rows

    static constexpr auto JsonFields() {
        return std::tuple{Field("ShowReferenceId", &CmsDataEntity::ShowReferenceId),
                          Field("ReservationTypeId", &CmsDataEntity::ReservationTypeId),
                          Field("ReservationId", &CmsDataEntity::ReservationId),
                          Field("ShowTitle", &CmsDataEntity::ShowTitle),
                          Field("FullDescription", &CmsDataEntity::FullDescription),
                          Field("ThumbnailImage", &CmsDataEntity::ThumbnailImage),
                          Field("FullSizeImage", &CmsDataEntity::FullSizeImage),
                          Field("ShortDescription", &CmsDataEntity::ShortDescription),
                          Field("Video", &CmsDataEntity::Video),
                          Field("ShowSubtitle", &CmsDataEntity::ShowSubtitle),
                          Field("AgeRange", &CmsDataEntity::AgeRange),
                          Field("AvailabilityDates", &CmsDataEntity::AvailabilityDates),
                          Field("Duration", &CmsDataEntity::Duration)};
    }
};

// Read and written through this codec, instantiated once in CmsDataEntity.cpp.
extern template struct JsonCodec<CmsDataEntity>;

} // namespace Zorva
