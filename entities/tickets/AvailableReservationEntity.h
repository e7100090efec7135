#pragma once

#include "entities/tickets/CmsDataEntity.h"
#include "entities/tickets/ReservationIdAndTimeEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zorva {

// One reservable time slot of a show.
struct AvailableReservationEntity {
    int ReservationId = 0; // goes into issue requests
    int ReservationTypeId = 0;
    int ShowReferenceId = 0; // slots of one show share it
    NullableString ShowName; // used when the content's title is empty
    DateTime StartDateTime;
    DateTime EndDateTime;
    DateTime OnSaleStartDateTime;
    DateTime OffSaleDateTime; // after this moment the slot is not offered
    int Available = 0;        // places left
    std::shared_ptr<CmsDataEntity> CMSData;
    // The times of the same show, filled by the app when it folds several slots into one row.
    std::vector<ReservationIdAndTimeEntity> ListOfReservationIdsAndTimes;

    static constexpr auto JsonFields() {
        using T = AvailableReservationEntity;
        return std::tuple{Field("ReservationId", &T::ReservationId),
                          Field("ReservationTypeId", &T::ReservationTypeId),
                          Field("ShowReferenceId", &T::ShowReferenceId),
                          Field("ShowName", &T::ShowName),
                          Field("StartDateTime", &T::StartDateTime),
                          Field("EndDateTime", &T::EndDateTime),
                          Field("OnSaleStartDateTime", &T::OnSaleStartDateTime),
                          Field("OffSaleDateTime", &T::OffSaleDateTime),
                          Field("Available", &T::Available),
                          Field("CMSData", &T::CMSData),
                          Field("ListOfReservationIdsAndTimes", &T::ListOfReservationIdsAndTimes)};
    }
};

// Read and written through these codecs, instantiated once in AvailableReservationEntity.cpp.
extern template struct JsonCodec<AvailableReservationEntity>;
extern template struct JsonCodec<std::vector<AvailableReservationEntity>>;

} // namespace Zorva
