#pragma once

#include "entities/tickets/AvailableReservationEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"

#include <tuple>
#include <vector>

namespace Zorva {

// The answer of GatherAvailableReservations: the time slots found. It has no response code.
struct AvailableReservationsResponseEntity {
    std::vector<AvailableReservationEntity> AvailableReservations;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("AvailableReservations", &AvailableReservationsResponseEntity::AvailableReservations)};
    }
};

// Read and written through this codec, instantiated once in AvailableReservationsResponseEntity.cpp.
extern template struct JsonCodec<AvailableReservationsResponseEntity>;

} // namespace Zorva
