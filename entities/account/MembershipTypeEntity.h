/*
 * Holds the level of a membership as plain values, with a table of their JSON names.
 */
#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// The level of a membership.
struct MembershipTypeEntity {
    NullableString SKU; // carried
    int MembershipTypeId = 0;
    int MembershipAttendanceLimit = 0; // carried
    NullableString Description;        // the level's name

    // The strings are the names used in the JSON, so they must stay when a member is renamed; a
    // member without an entry is not carried.
    static constexpr auto JsonFields() {
        return std::tuple{
            Field("SKU", &MembershipTypeEntity::SKU),
            Field("MembershipTypeId", &MembershipTypeEntity::MembershipTypeId),
            Field("MembershipAttendanceLimit", &MembershipTypeEntity::MembershipAttendanceLimit),
            Field("Description", &MembershipTypeEntity::Description)};
    }
};

} // namespace Zorva
