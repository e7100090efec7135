#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class AccountStore;
class BadgeStore;
class ServiceClock;
class TourCatalogue;

// The badge and engagement operations, with real state per account (an account acts on its own
// badges only):
//  - GetAccountBadges {"Email", "AccountToken"}: every badge of the institution's tours, those the
//    account earned with its "AccountId" and "AccountBadgeAchievementDateTime" (null otherwise);
//  - AddAccountBadge {"Email", "AccountBadge": {"BadgeId", "AccountId", ...}}: the account earns it;
//  - RemoveAccountBadges {"Email", "AccountToken", "BadgeIds": [...]};
//  - AddEngagementEvents {"Email", "EngagementEvents": [{"AccountId", "AppId", "LocationId", "Type",
//    "Description", "EngagementContent"}]}: kept as they come.
// Add, remove and events answer a JSON text saying what was done. A body that does not read gets 400;
// an account that is not the caller's, 403.
class BadgeOperations {
public:
    BadgeOperations(const AccountStore& accounts, BadgeStore& badges, const TourCatalogue& tours,
                    const ServiceClock& clock);

    OperationResult GetAccountBadges(const OperationRequest& request) const;
    OperationResult AddAccountBadge(const OperationRequest& request) const;
    OperationResult RemoveAccountBadges(const OperationRequest& request) const;
    OperationResult AddEngagementEvents(const OperationRequest& request) const;

private:
    const AccountStore& _accounts;
    BadgeStore& _badges;
    const TourCatalogue& _tours;
    const ServiceClock& _clock;
};

} // namespace Zorva::Service
