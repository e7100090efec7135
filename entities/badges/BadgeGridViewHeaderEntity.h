#pragma once

#include "entities/badges/BadgeEntity.h"
#include "platform/json/NullableString.h"

#include <vector>

namespace Zorva {

// One group of the badge collection: the badges of one engagement app.
struct BadgeGridViewHeaderEntity {
    std::vector<BadgeEntity> Badges;
    NullableString BadgeHeaderTitle;
    int AppId = 0; // the service's record id of the group's app
    bool IsRetired = false;
};

} // namespace Zorva
