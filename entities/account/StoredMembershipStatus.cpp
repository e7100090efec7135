/*
 * Reduces a membership to the status value the app stores. The overloads for an answer pass on its
 * Membership pointer, which may be null, and those without a clock end up with the device clock,
 * so one function holds the rule.
 */
#include "entities/account/StoredMembershipStatus.h"

#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/MembershipEntity.h"
#include "platform/time/IWallClock.h"

namespace Zorva {

MembershipStatusEnum StoredMembershipStatus(const MembershipEntity* membership, const IWallClock& clock) {
    if (!membership)
        return MembershipStatusEnum::None;
    // The service's status is not copied: one reported as Active but past its ExpirationDate gives
    // Expired.
    return membership->IsActive(clock) ? MembershipStatusEnum::Active : MembershipStatusEnum::Expired;
}

MembershipStatusEnum StoredMembershipStatus(const MembershipEntity* membership) {
    return StoredMembershipStatus(membership, *IWallClock::Device());
}

MembershipStatusEnum StoredMembershipStatus(const AccountLoginResponseEntity& answer,
                                            const IWallClock& clock) {
    return StoredMembershipStatus(answer.Membership.get(), clock);
}

MembershipStatusEnum StoredMembershipStatus(const AccountLoginResponseEntity& answer) {
    return StoredMembershipStatus(answer.Membership.get());
}

} // namespace Zorva
