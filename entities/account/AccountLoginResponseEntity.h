#pragma once

#include "entities/account/ProfileEntity.h"
#include "entities/account/ZorvaDetailEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <memory>
#include <string>
#include <tuple>

namespace Zorva {

// Answer of login by token, send code and verify code: the profile, then the outcome. The app also
// makes some of these itself (local refusals).
struct AccountLoginResponseEntity : ProfileEntity {
    int ResponseCode = 0;           // an AccountValidationResponseCodesEnum value; 0 is success
    NullableString ResponseMessage; // free text for logs and analytics
    NullableString AccessToken;     // the app token for later logins by token
    std::shared_ptr<ZorvaDetailEntity> ZorvaDetail;

    // What a log line may say of the answer: codes, counts and ids, never names, addresses, phone
    // numbers, birthdays, e-mail addresses or tokens.
    std::string LogDigest() const;

    static constexpr auto JsonFields() {
        return std::tuple_cat(
            ProfileEntity::JsonFields(),
            std::tuple{Field("ResponseCode", &AccountLoginResponseEntity::ResponseCode),
                       Field("ResponseMessage", &AccountLoginResponseEntity::ResponseMessage),
                       Field("AccessToken", &AccountLoginResponseEntity::AccessToken),
                       Field("ZorvaDetail", &AccountLoginResponseEntity::ZorvaDetail)});
    }
};

// Read and written through these codecs, instantiated once in AccountLoginResponseEntity.cpp.
extern template struct JsonCodec<AccountLoginResponseEntity>;

} // namespace Zorva
