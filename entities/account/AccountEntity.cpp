#include "entities/account/AccountEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

bool AccountEntity::HasMembership() const {
    return MemberNumber.has_value() && *MemberNumber > 0;
}

template struct JsonCodec<AccountEntity>;

} // namespace Zorva
