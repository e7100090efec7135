#include "entities/account/AccountEntity.h"

namespace Zorva {

bool AccountEntity::HasMembership() const {
    return MemberNumber.has_value() && *MemberNumber > 0;
}

} // namespace Zorva
