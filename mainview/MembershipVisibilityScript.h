#pragma once

#include "mainview/AppDrawerEnums.h"
#include "platform/engine/Component.h"

namespace Zorva {

// Shows its object only to active members, only to guests (and members whose membership is not
// active), or to both, each time the user's profile is announced.
class MembershipVisibilityScript : public Component {
public:
    MembershipTypeForShowingEnum ShowMeIfIAm = MembershipTypeForShowingEnum::BothMemberOrGuest;

    void OnProfileUpdated(bool isActiveMember);

protected:
    void Start() override;
};

} // namespace Zorva
