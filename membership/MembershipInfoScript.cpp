/*
 * Fills the membership panel from the profile updates that the main view controller raises. Start
 * only subscribes; OnProfileUpdated then sets the panel's visibility, rewrites the texts from the
 * stored membership and, for an active member, rebuilds the rows of named members through the
 * holder. A text or holder that is not set is skipped.
 */
#include "membership/MembershipInfoScript.h"

#include "entities/account/EnumNames.h"
#include "entities/account/ProfileEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/MembershipNamedMembersHolderScript.h"
#include "membership/ProfileUser.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Text.h"

namespace Zorva {

namespace {

std::string OrNotAvailable(const NullableString& value) {
    return value.IsNull() ? MembershipInfoScript::NotAvailable : value.Text();
}

} // namespace

void MembershipInfoScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnUpdateProfileEvent.Subscribe(
            this, [this](std::shared_ptr<ProfileEntity> profile, bool active) {
                OnProfileUpdated(profile, active);
            });
}

void MembershipInfoScript::OnProfileUpdated(const std::shared_ptr<ProfileEntity>& profile,
                                            bool isActiveMembership) {
    // A null profile and a profile without a membership are treated alike from here on.
    const MembershipEntity* membership = profile ? profile->Membership.get() : nullptr;
    // Without a membership the panel has nothing to tell: it steps aside, its texts saying so.
    Owner().SetActive(membership != nullptr);
    if (Text* number = _myMemberNumber.Get())
        number->SetText(membership ? OrNotAvailable(membership->MemberNumber) : NotAvailable);
    if (Text* type = _myMembershipType.Get()) {
        // The level is a pointer of its own and may be null even when there is a membership.
        const bool typed = membership && membership->MembershipType;
        type->SetText(typed ? OrNotAvailable(membership->MembershipType->Description) : NotAvailable);
    }
    if (Text* expiration = _myExpirationDate.Get()) {
        std::string text = NotAvailable;
        if (membership) {
            text = membership->ExpirationDate.ToString("M/d/yyyy");
            // The comparison is strict: a membership whose date equals Today() carries no mark.
            if (membership->ExpirationDate < DateTime::Today())
                text += ExpiredMark;
        }
        expiration->SetText(text);
    }
    MembershipNamedMembersHolderScript* holder = _myMembersOnMembershipHolder.Get();
    if (!isActiveMembership || !holder)
        return;
    // The old rows go first, so an update replaces the list instead of adding to it.
    holder->RemoveAllRows();
    if (!membership)
        return;
    for (const MemberEntity& member : membership->Members) {
        // A membership implies a profile, so the dereference holds; a member whose contact is not
        // found gets no row.
        if (const ContactEntity* contact = ProfileUser::FindContact(*profile, member.ContactId))
            holder->AddRow(contact->FullNameWithPrefixSuffix(), MemberTypeName(member.MemberType));
    }
}

} // namespace Zorva
