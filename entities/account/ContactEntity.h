#pragma once

#include "entities/account/AddressEntity.h"
#include "entities/account/PhoneEntity.h"
#include "entities/account/RelationshipEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// A person on the account.
struct ContactEntity {
    int ContactId = 0;
    std::optional<DateTime> Birthday;
    NullableString Prefix; // title
    NullableString FirstName;
    NullableString MiddleName;
    NullableString LastName;
    NullableString Suffix;
    std::vector<PhoneEntity> Phones;
    std::vector<AddressEntity> Addresses;
    NullableString Email;
    std::vector<RelationshipEntity> Relationships;

    // FirstName, a blank, LastName.
    std::string FullName() const;
    // The prefix and a blank when the prefix is not blank, FullName, then a blank and the suffix when
    // the suffix is not blank.
    std::string FullNameWithPrefixSuffix() const;

    static constexpr auto JsonFields() {
        return std::tuple{Field("ContactId", &ContactEntity::ContactId),
                          Field("Birthday", &ContactEntity::Birthday),
                          Field("Prefix", &ContactEntity::Prefix),
                          Field("FirstName", &ContactEntity::FirstName),
                          Field("MiddleName", &ContactEntity::MiddleName),
                          Field("LastName", &ContactEntity::LastName),
                          Field("Suffix", &ContactEntity::Suffix),
                          ComputedField("FullName", &ContactEntity::FullName),
                          ComputedField("FullNameWithPrefixSuffix", &ContactEntity::FullNameWithPrefixSuffix),
                          Field("Phones", &ContactEntity::Phones),
                          Field("Addresses", &ContactEntity::Addresses),
                          Field("Email", &ContactEntity::Email),
                          Field("Relationships", &ContactEntity::Relationships)};
    }
};

// Read and written through these codecs, instantiated once in ContactEntity.cpp.
extern template struct JsonCodec<ContactEntity>;
extern template struct JsonCodec<std::vector<ContactEntity>>;

} // namespace Zorva
