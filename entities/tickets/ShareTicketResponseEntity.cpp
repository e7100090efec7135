/*
 * Generates the codec's code for the answer, once for the whole program.
 */
#include "entities/tickets/ShareTicketResponseEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<ShareTicketResponseEntity>;

} // namespace Zorva
