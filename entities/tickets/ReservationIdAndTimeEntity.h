#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/time/DateTime.h"

#include <tuple>

namespace Zorva {

// One show time of a show whose slots are folded into one row: the slot and its start.
struct ReservationIdAndTimeEntity {
    int ReservationId = 0;
    DateTime StartDateTime;

    static constexpr auto JsonFields() {
        return std::tuple{Field("ReservationId", &ReservationIdAndTimeEntity::ReservationId),
                          Field("StartDateTime", &ReservationIdAndTimeEntity::StartDateTime)};
    }
};

// Read and written through this codec, instantiated once in ReservationIdAndTimeEntity.cpp.
extern template struct JsonCodec<ReservationIdAndTimeEntity>;

} // namespace Zorva
