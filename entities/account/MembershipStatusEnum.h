#pragma once

namespace Zorva {

// Status of a membership. The service reports all six; the stored "MembershipStatus" preference
// only ever holds Active, Expired or None (see StoredMembershipStatus).
enum class MembershipStatusEnum : int {
    Active = 0,
    Lapsed = 1,
    Dropped = 2,
    Joined = 3,
    Expired = 80,
    None = 99
};

} // namespace Zorva
