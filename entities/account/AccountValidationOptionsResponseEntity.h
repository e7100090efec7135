#pragma once

#include "entities/account/PhoneEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// Answer of the request for validation options: where a code can be sent for the account found for
// an e-mail address.
struct AccountValidationOptionsResponseEntity {
    // Text-capable numbers in the form the service reveals: PhoneNumber for display,
    // UnformattedPhoneNumber sent back as the destination.
    std::vector<PhoneEntity> HashedPhoneNumbers;
    NullableString Email;
    int ResponseCode = 0; // an AccountValidationResponseCodesEnum value; 0 is success
    NullableString ResponseMessage;
    NullableString AccountToken; // passed to send-code and verify-code

    // What a log line may say of the answer: the code and counts, never the e-mail address, the
    // numbers or the token.
    std::string LogDigest() const;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("HashedPhoneNumbers", &AccountValidationOptionsResponseEntity::HashedPhoneNumbers),
            Field("Email", &AccountValidationOptionsResponseEntity::Email),
            Field("ResponseCode", &AccountValidationOptionsResponseEntity::ResponseCode),
            Field("ResponseMessage", &AccountValidationOptionsResponseEntity::ResponseMessage),
            Field("AccountToken", &AccountValidationOptionsResponseEntity::AccountToken)};
    }
};

// Read and written through these codecs, instantiated once in AccountValidationOptionsResponseEntity.cpp.
extern template struct JsonCodec<AccountValidationOptionsResponseEntity>;

} // namespace Zorva
