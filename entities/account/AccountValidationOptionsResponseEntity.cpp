/*
 * Sums up the validation options answer for the log and instantiates its JSON codec.
 */
#include "entities/account/AccountValidationOptionsResponseEntity.h"

#include "entities/account/LogDigestText.h"
#include "platform/json/Json.h"

namespace Zorva {

std::string AccountValidationOptionsResponseEntity::LogDigest() const {
    using namespace LogDigestText;
    // Two numbers, an e-mail address and a null token give "ResponseCode 0; 2 phone destinations;
    // e-mail given; account token null".
    return "ResponseCode " + std::to_string(ResponseCode) + "; " +
           Count(HashedPhoneNumbers.size(), "phone destination") + "; e-mail " +
           std::string(Presence(Email)) + "; account token " + std::string(Presence(AccountToken));
}

template struct JsonCodec<AccountValidationOptionsResponseEntity>;

} // namespace Zorva
