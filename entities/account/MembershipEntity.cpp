/*
 * Decides whether a membership is active today and instantiates its JSON codec.
 */
#include "entities/account/MembershipEntity.h"

#include "entities/account/MembershipStatusEnum.h"
#include "platform/json/Json.h"
#include "platform/time/IWallClock.h"

namespace Zorva {

bool MembershipEntity::IsActive() const {
    return IsActive(*IWallClock::Device());
}

bool MembershipEntity::IsActive(const IWallClock& clock) const {
    // An ExpirationDate of today at midnight still passes; yesterday's fails even with status
    // Active.
    return ExpirationDate >= DateTime::Today(clock) && MembershipStatus == int(MembershipStatusEnum::Active);
}

template struct JsonCodec<MembershipEntity>;

} // namespace Zorva
