/*
 * Holds one postal address as plain values, with a table of their JSON names; addresses are read
 * and written as part of a ContactEntity.
 */
#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// A postal address of a contact. AddressType is the service's number; the app gives it no names.
struct AddressEntity {
    int AddressId = 0;
    int AddressType = 0;
    bool IsDefault = false;
    // NullableString keeps a null text apart from an empty one.
    NullableString Street1;
    NullableString Street2;
    NullableString Street3;
    NullableString City;
    NullableString State;
    NullableString Postal;
    NullableString CountryCode;

    // Pairs each member with its name in the JSON. A new member needs an entry here to be carried,
    // and renaming a member must leave its string unchanged.
    static constexpr auto JsonFields() {
        return std::tuple{
            Field("AddressId", &AddressEntity::AddressId), Field("AddressType", &AddressEntity::AddressType),
            Field("IsDefault", &AddressEntity::IsDefault), Field("Street1", &AddressEntity::Street1),
            Field("Street2", &AddressEntity::Street2),     Field("Street3", &AddressEntity::Street3),
            Field("City", &AddressEntity::City),           Field("State", &AddressEntity::State),
            Field("Postal", &AddressEntity::Postal),       Field("CountryCode", &AddressEntity::CountryCode)};
    }
};

} // namespace Zorva
