#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// The account's tickets in the five lists the service sorts them into: the answer of
// UpdateAccountTickets and the form kept under the preference "AccountTickets". A null element of a
// received list stays null (readers skip it).
struct AccountTicketsResponseEntity {
    int ResponseCode = 0;
    NullableString ResponseMessage;
    std::vector<AccountTicketItemEntityPtr> TicketsAvailable;  // entitlements, and issued tickets
    std::vector<AccountTicketItemEntityPtr> TicketsReservable; // entitlements that need a time slot
    std::vector<AccountTicketItemEntityPtr> TicketsInUse;      // the base of today's tickets
    std::vector<AccountTicketItemEntityPtr> TicketsUsedSent;
    std::vector<AccountTicketItemEntityPtr> TicketHistory;

    // What a log line may say of the answer: the code and the count of each list, never barcodes,
    // tokens or the addresses tickets were sent to.
    std::string LogDigest() const;

    static constexpr auto JsonFields() {
        using T = AccountTicketsResponseEntity;
        return std::tuple{Field("ResponseCode", &T::ResponseCode),
                          Field("ResponseMessage", &T::ResponseMessage),
                          Field("TicketsAvailable", &T::TicketsAvailable),
                          Field("TicketsReservable", &T::TicketsReservable),
                          Field("TicketsInUse", &T::TicketsInUse),
                          Field("TicketsUsedSent", &T::TicketsUsedSent),
                          Field("TicketHistory", &T::TicketHistory)};
    }
};

// Read and written through this codec, instantiated once in AccountTicketsResponseEntity.cpp.
extern template struct JsonCodec<AccountTicketsResponseEntity>;

} // namespace Zorva
