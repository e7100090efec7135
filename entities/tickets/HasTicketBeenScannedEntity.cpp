/*
 * Generates the JSON codec for the answer to a ticket's scan check.
 */
#include "entities/tickets/HasTicketBeenScannedEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<HasTicketBeenScannedEntity>;

} // namespace Zorva
