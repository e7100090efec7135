#pragma once

#include "membership/OnlineStoreButtonScript.h"

namespace Zorva {

// Opens the store where a member renews or upgrades their membership.
class RenewUpgradeButtonScript : public OnlineStoreButtonScript {
public:
    RenewUpgradeButtonScript() : OnlineStoreButtonScript("/memberships#renew-or-upgrade-your-membership") {}
};

} // namespace Zorva
