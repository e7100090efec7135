#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"

#include <tuple>

namespace Zorva {

// Whether one ticket has been used at the door: the answer of CheckIfTicketHasBeenScanned.
struct HasTicketBeenScannedEntity {
    int ResponseCode = 0;
    bool WasTicketScanned = false;

    static constexpr auto JsonFields() {
        return std::tuple{Field("ResponseCode", &HasTicketBeenScannedEntity::ResponseCode),
                          Field("WasTicketScanned", &HasTicketBeenScannedEntity::WasTicketScanned)};
    }
};

// Read and written through this codec, instantiated once in HasTicketBeenScannedEntity.cpp.
extern template struct JsonCodec<HasTicketBeenScannedEntity>;

} // namespace Zorva
