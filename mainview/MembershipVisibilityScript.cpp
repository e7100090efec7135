/*
 * Switches its object on or off by comparing the user's membership with the audience set in
 * ShowMeIfIAm. The stored status decides at start, and each profile announcement decides again.
 */
#include "mainview/MembershipVisibilityScript.h"

#include "entities/account/ProfileEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void MembershipVisibilityScript::Start() {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // A stored status of 0 counts as active, and so does a missing one, because 0 is the default.
    controller->OnUpdateProfileEvent.Subscribe(
        this, [this](std::shared_ptr<ProfileEntity>, bool isMember) { OnProfileUpdated(isMember); });
    // Until the next announcement, as the stored status says.
    OnProfileUpdated(controller->GetPreference<int>("MembershipStatus", 0) == 0);
}

void MembershipVisibilityScript::OnProfileUpdated(bool isActiveMember) {
    // A setting outside the three cases leaves the object hidden.
    bool shown = false;
    switch (ShowMeIfIAm) {
    case MembershipTypeForShowingEnum::ActiveMember:
        shown = isActiveMember;
        break;
    case MembershipTypeForShowingEnum::GuestOnly:
        shown = !isActiveMember;
        break;
    case MembershipTypeForShowingEnum::BothMemberOrGuest:
        shown = true;
        break;
    }
    Owner().SetActive(shown);
}

} // namespace Zorva
