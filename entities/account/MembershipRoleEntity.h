#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// A role of a member. Carried as received; the app does not read it.
struct MembershipRoleEntity {
    int Role = 0;
    NullableString RoleDescription;
    int ClientApp = 0;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Role", &MembershipRoleEntity::Role),
                          Field("RoleDescription", &MembershipRoleEntity::RoleDescription),
                          Field("ClientApp", &MembershipRoleEntity::ClientApp)};
    }
};

} // namespace Zorva
