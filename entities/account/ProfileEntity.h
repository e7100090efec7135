#pragma once

#include "entities/account/AccountEntity.h"
#include "entities/account/ContactEntity.h"
#include "entities/account/MembershipEntity.h"
#include "platform/json/JsonFields.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zorva {

// The signed-in user's data. An element of Accounts may be null (the stored profile of nobody signed
// in holds one null account); Membership is null without a membership.
struct ProfileEntity {
    std::vector<ContactEntity> Contacts;
    std::vector<std::shared_ptr<AccountEntity>> Accounts;
    std::shared_ptr<MembershipEntity> Membership;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Contacts", &ProfileEntity::Contacts),
                          Field("Accounts", &ProfileEntity::Accounts),
                          Field("Membership", &ProfileEntity::Membership)};
    }
};

} // namespace Zorva
