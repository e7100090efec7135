#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Zorva {

// A button that opens the membership benefits page for the stored membership's level.
class MyMembershipNavigationScript : public Component {
public:
    void OnNavigationClicked();
    // "<MembershipBenefitsUrl>?membershiptypeid=<type id>" (an empty id without a level); empty when the
    // page is not configured.
    std::string BenefitsUrl() const;

protected:
    void Start() override;
};

} // namespace Zorva
