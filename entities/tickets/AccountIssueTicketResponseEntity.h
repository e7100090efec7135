#pragma once

#include "platform/json/JsonCodec.h"

#include <tuple>

namespace Zorva {

// The answer of IssueTicket. It has no members: the app only needs to know that the call ended.
struct AccountIssueTicketResponseEntity {
    static constexpr auto JsonFields() { return std::tuple{}; }
};

// Read and written through this codec, instantiated once in AccountIssueTicketResponseEntity.cpp.
extern template struct JsonCodec<AccountIssueTicketResponseEntity>;

} // namespace Zorva
