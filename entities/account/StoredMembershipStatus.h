#pragma once

#include "entities/account/MembershipStatusEnum.h"

namespace Zorva {

class IWallClock;
struct AccountLoginResponseEntity;
struct MembershipEntity;

// The value stored under "MembershipStatus" (as an int) for a membership received at sign-in:
// None (99) without a membership, Active (0) when it is active, Expired (80) otherwise, so the
// service's Lapsed, Dropped and Joined become Expired. Without a clock, the device clock decides
// what today is.
MembershipStatusEnum StoredMembershipStatus(const MembershipEntity* membership, const IWallClock& clock);
MembershipStatusEnum StoredMembershipStatus(const MembershipEntity* membership);
MembershipStatusEnum StoredMembershipStatus(const AccountLoginResponseEntity& answer,
                                            const IWallClock& clock);
MembershipStatusEnum StoredMembershipStatus(const AccountLoginResponseEntity& answer);

} // namespace Zorva
