#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"

#include <tuple>
#include <vector>

namespace Zorva {

// One ticket to issue: the membership benefit that pays for it and the reserved time slot (0 when
// none).
struct AccountIssueTicketRequestEntity {
    int BenefitId = 0;
    int ReservationId = 0;

    static constexpr auto JsonFields() {
        return std::tuple{Field("BenefitId", &AccountIssueTicketRequestEntity::BenefitId),
                          Field("ReservationId", &AccountIssueTicketRequestEntity::ReservationId)};
    }
};

// Read and written through these codecs, instantiated once in AccountIssueTicketRequestEntity.cpp.
extern template struct JsonCodec<AccountIssueTicketRequestEntity>;
extern template struct JsonCodec<std::vector<AccountIssueTicketRequestEntity>>;

} // namespace Zorva
