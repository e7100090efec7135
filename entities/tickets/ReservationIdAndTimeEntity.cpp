/*
 * Compiles the record's codec here, so that files including the header need not.
 */
#include "entities/tickets/ReservationIdAndTimeEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<ReservationIdAndTimeEntity>;

} // namespace Zorva
