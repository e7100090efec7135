/*
 * Generates the JSON codec for the memberless answer to issuing tickets.
 */
#include "entities/tickets/AccountIssueTicketResponseEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<AccountIssueTicketResponseEntity>;

} // namespace Zorva
