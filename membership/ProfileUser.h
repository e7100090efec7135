#pragma once

namespace Zorva {

struct AccountEntity;
struct ContactEntity;
struct MemberEntity;
struct ProfileEntity;

// The signed-in user in a profile: the first account, the member of the membership with the account's
// ContactId and the first contact with it. What the profile lacks (no account, no membership, no such
// member or contact) is null, so screens show what there is.
struct ProfileUser {
    const AccountEntity* Account = nullptr;
    const MemberEntity* Member = nullptr;
    const ContactEntity* Contact = nullptr;

    static ProfileUser Find(const ProfileEntity* profile);
    // The first contact of the profile with that id, or null.
    static const ContactEntity* FindContact(const ProfileEntity& profile, int contactId);
};

} // namespace Zorva
