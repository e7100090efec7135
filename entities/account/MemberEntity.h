#pragma once

#include "entities/account/MembershipRoleEntity.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// A person on a membership, joined to a ContactEntity by ContactId.
struct MemberEntity {
    int MemberType = 0; // a MemberTypeEnum value
    int ContactId = 0;
    NullableString Barcode; // the member's card code
    std::vector<MembershipRoleEntity> Roles;

    static constexpr auto JsonFields() {
        return std::tuple{Field("MemberType", &MemberEntity::MemberType),
                          Field("ContactId", &MemberEntity::ContactId),
                          Field("Barcode", &MemberEntity::Barcode), Field("Roles", &MemberEntity::Roles)};
    }
};

} // namespace Zorva
