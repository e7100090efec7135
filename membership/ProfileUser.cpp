/*
 * Resolves the account, member and contact of a profile through one key, the ContactId of its
 * first account. The results point at objects the profile holds, so they are good only while it
 * lives and its lists stay unchanged.
 */
#include "membership/ProfileUser.h"

#include "entities/account/ProfileEntity.h"

namespace Zorva {

ProfileUser ProfileUser::Find(const ProfileEntity* profile) {
    ProfileUser user;
    // Without a first account there is no id to search by, so all three pointers stay null.
    if (!profile || profile->Accounts.empty() || !profile->Accounts.front())
        return user;
    user.Account = profile->Accounts.front().get();
    const int contactId = user.Account->ContactId;
    if (profile->Membership) {
        for (const MemberEntity& member : profile->Membership->Members) {
            if (member.ContactId == contactId) {
                user.Member = &member;
                break;
            }
        }
    }
    user.Contact = FindContact(*profile, contactId);
    return user;
}

const ContactEntity* ProfileUser::FindContact(const ProfileEntity& profile, int contactId) {
    for (const ContactEntity& contact : profile.Contacts) {
        if (contact.ContactId == contactId)
            return &contact;
    }
    return nullptr;
}

} // namespace Zorva
