/*
 * Generates the JSON codecs for one ticket request and for a list of them.
 */
#include "entities/tickets/AccountIssueTicketRequestEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<AccountIssueTicketRequestEntity>;
template struct JsonCodec<std::vector<AccountIssueTicketRequestEntity>>;

} // namespace Zorva
