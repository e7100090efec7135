#pragma once

#include "membership/OnlineStoreButtonScript.h"

namespace Zorva {

// Opens the store where a visitor buys a membership.
class BecomeAMemberButtonScript : public OnlineStoreButtonScript {
public:
    BecomeAMemberButtonScript() : OnlineStoreButtonScript("/memberships#buy-a-membership-for-yourself") {}
};

} // namespace Zorva
