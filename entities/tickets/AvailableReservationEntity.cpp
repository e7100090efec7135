/*
 * Generates the JSON codecs for one reservable time slot and for a list.
 */
#include "entities/tickets/AvailableReservationEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<AvailableReservationEntity>;
template struct JsonCodec<std::vector<AvailableReservationEntity>>;

} // namespace Zorva
