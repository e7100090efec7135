#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>

namespace Zorva {

// The answer of ShareAccountTickets.
struct ShareTicketResponseEntity {
    int ResponseCode = 0;
    NullableString ResponseMessage;

    static constexpr auto JsonFields() {
        return std::tuple{Field("ResponseCode", &ShareTicketResponseEntity::ResponseCode),
                          Field("ResponseMessage", &ShareTicketResponseEntity::ResponseMessage)};
    }
};

// Read and written through this codec, instantiated once in ShareTicketResponseEntity.cpp.
extern template struct JsonCodec<ShareTicketResponseEntity>;

} // namespace Zorva
