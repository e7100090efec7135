/*
 * Keeps the guest card in step with the profile. Start subscribes to the controller's profile
 * event, reads the join address and hides the card; each later event hides it for an active
 * member, or shows it with the name filled in.
 */
#include "membership/GuestInfoContainerScript.h"

#include "core/SharedToolsScript.h"
#include "entities/account/ProfileEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/MemberNameLines.h"
#include "membership/ProfileUser.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zorva {

void GuestInfoContainerScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance()) {
        controller->OnUpdateProfileEvent.Subscribe(
            this, [this](std::shared_ptr<ProfileEntity> profile, bool active) {
                OnProfileUpdated(profile, active);
            });
        _joinUrl = controller->GetPreference<std::string>("BecomeAMemberUrl", "");
    }
    if (Button* join = _myJoinNowButton.Get())
        join->OnClick.Subscribe(this, [this] { OnJoinNowClicked(); });
    // Hidden until a profile update; the subscription above is what brings it back.
    Owner().SetActive(false);
}

void GuestInfoContainerScript::OnProfileUpdated(const std::shared_ptr<ProfileEntity>& profile,
                                                bool isActiveMembership) {
    Owner().SetActive(!isActiveMembership);
    if (isActiveMembership)
        return;
    const ProfileUser user = ProfileUser::Find(profile.get());
    // Without a contact the name is cleared, so an earlier guest's name does not stay.
    if (Text* name = _myName.Get())
        name->SetText(
            user.Contact ? MemberNameLines::BreakAtLastBlank(user.Contact->FullNameWithPrefixSuffix()) : "");
    // No address, no button: the tap would have nothing to open.
    if (Button* join = _myJoinNowButton.Get())
        join->Owner().SetActive(!_joinUrl.empty());
}

void GuestInfoContainerScript::OnJoinNowClicked() {
    SharedToolsScript::OpenSystemWebBrowser(_joinUrl);
}

} // namespace Zorva
