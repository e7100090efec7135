/*
 * Generates the JSON codec for the answer that wraps the found slots.
 */
#include "entities/tickets/AvailableReservationsResponseEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<AvailableReservationsResponseEntity>;

} // namespace Zorva
