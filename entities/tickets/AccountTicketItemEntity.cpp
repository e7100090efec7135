/*
 * Generates the JSON codecs for one ticket and for a list of shared pointers.
 */
#include "entities/tickets/AccountTicketItemEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<AccountTicketItemEntity>;
template struct JsonCodec<std::vector<AccountTicketItemEntityPtr>>;

} // namespace Zorva
