/*
 * Answers questions about an account from its own fields and instantiates its JSON codec.
 */
#include "entities/account/AccountEntity.h"

#include "entities/account/AppTypeEnum.h"
#include "platform/json/Json.h"

namespace Zorva {

bool AccountEntity::HasMembership() const {
    return MemberNumber.has_value() && *MemberNumber > 0;
}

// The result points into Apps, so it is valid only while that vector stays unchanged.
const AppEntity* AccountEntity::FindZorvaApp() const {
    for (const AppEntity& app : Apps) {
        if (app.Type == int(AppTypeEnum::Zorva))
            return &app;
    }
    return nullptr;
}

template struct JsonCodec<AccountEntity>;

} // namespace Zorva
