#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Zorva {

class MembershipNamedMembersHolderScript;
class Text;
struct ProfileEntity;

// The membership panel: member number, level and expiration (" EXPIRED" after it once it has passed)
// of any stored membership, and, for an active member, the people named on it. Hidden while no
// membership is stored.
class MembershipInfoScript : public Component {
public:
    static constexpr const char* NotAvailable = "N/A";
    static constexpr const char* ExpiredMark = " EXPIRED";

    Ref<Text> _myMemberNumber;
    Ref<Text> _myMembershipType;
    Ref<Text> _myExpirationDate;
    Ref<MembershipNamedMembersHolderScript> _myMembersOnMembershipHolder;

    void OnProfileUpdated(const std::shared_ptr<ProfileEntity>& profile, bool isActiveMembership);

protected:
    void Start() override;
};

} // namespace Zorva
