#pragma once

#include "entities/account/MemberEntity.h"
#include "entities/account/MembershipTypeEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

class IWallClock;

// The account's membership.
struct MembershipEntity {
    int Id = 0;
    NullableString MemberNumber; // shown on the card
    std::vector<MemberEntity> Members;
    std::shared_ptr<MembershipTypeEntity> MembershipType; // the level, or null
    int MembershipStatus = 0; // a MembershipStatusEnum value, as the service reports it
    DateTime ExpirationDate;  // last day of the membership

    // True when the status is Active and ExpirationDate is not before today's midnight (local time of
    // the clock; the values are compared as they are, whatever their kind). Without a clock, the
    // device clock (IWallClock::Device()) gives today; that is also the value written to JSON.
    bool IsActive() const;
    bool IsActive(const IWallClock& clock) const;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &MembershipEntity::Id),
                          Field("MemberNumber", &MembershipEntity::MemberNumber),
                          Field("Members", &MembershipEntity::Members),
                          Field("MembershipType", &MembershipEntity::MembershipType),
                          Field("MembershipStatus", &MembershipEntity::MembershipStatus),
                          Field("ExpirationDate", &MembershipEntity::ExpirationDate),
                          ComputedField<MembershipEntity, bool>("IsActive", &MembershipEntity::IsActive)};
    }
};

// Read and written through these codecs, instantiated once in MembershipEntity.cpp.
extern template struct JsonCodec<MembershipEntity>;

} // namespace Zorva
