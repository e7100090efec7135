#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Zorva {

class Text;
struct ProfileEntity;

// Who is signed in, on the profile tab: the name and e-mail of the account's contact and, with a
// membership, its type, number, expiration and status. It redraws on every profile and, from the
// stored records, on every language change.
class AccountContactInfoScript : public Component {
public:
    static constexpr const char* IncompleteProfileText = "Cannot find Profile information.";

    Ref<Text> _accountName;
    Ref<Text> _accountEmail;
    Ref<Text> _membershipType;
    Ref<Text> _membershipNumber;
    Ref<Text> _membershipExpiration;
    Ref<Text> _membershipStatus;

    void UpdateProfileInfo(const std::shared_ptr<ProfileEntity>& profile, bool isActiveMembership);

protected:
    void Start() override;

private:
    void ShowMembershipTexts(bool shown);
    // A profile made of the stored account, membership and contacts.
    std::shared_ptr<ProfileEntity> StoredProfile() const;
};

} // namespace Zorva
