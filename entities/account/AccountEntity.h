#pragma once

#include "entities/account/AppEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// One login account on the service.
struct AccountEntity {
    int Id = 0;
    NullableString Username; // an e-mail address, the "Email" of most service calls
    NullableString Token;    // proves the account in login by token
    std::vector<AppEntity> Apps;
    int ContactId = 0; // the account holder's contact record
    std::optional<int> MemberNumber;

    // True when MemberNumber has a value above 0.
    bool HasMembership() const;
    // This card app's registration on the account: the first app of type AppTypeEnum::Zorva, or null.
    const AppEntity* FindZorvaApp() const;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &AccountEntity::Id),
                          Field("Username", &AccountEntity::Username),
                          Field("Token", &AccountEntity::Token),
                          Field("Apps", &AccountEntity::Apps),
                          Field("ContactId", &AccountEntity::ContactId),
                          Field("MemberNumber", &AccountEntity::MemberNumber),
                          ComputedField("HasMembership", &AccountEntity::HasMembership)};
    }
};

// Read and written through these codecs, instantiated once in AccountEntity.cpp.
extern template struct JsonCodec<AccountEntity>;

} // namespace Zorva
