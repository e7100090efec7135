/*
 * Opens the benefits page when the button on the same object is clicked. The address is put
 * together at each click from the controller's preferences, so a page or membership stored after
 * Start counts.
 */
#include "membership/MyMembershipNavigationScript.h"

#include "core/SharedToolsScript.h"
#include "entities/account/MembershipEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void MyMembershipNavigationScript::Start() {
    if (auto* button = Owner().GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { OnNavigationClicked(); });
}

std::string MyMembershipNavigationScript::BenefitsUrl() const {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return {};
    const std::string page = controller->GetPreference<std::string>("MembershipBenefitsUrl", "");
    if (page.empty())
        return {};
    auto membership = controller->GetPreference<std::shared_ptr<MembershipEntity>>("Membership", nullptr);
    // Type id 3 gives '?membershiptypeid=3'; without a membership or a level the query ends at the
    // '='.
    const std::string typeId = membership && membership->MembershipType
                                   ? std::to_string(membership->MembershipType->MembershipTypeId)
                                   : std::string();
    // The stored page must come without a query of its own, as the '?' is added here.
    return page + "?membershiptypeid=" + typeId;
}

void MyMembershipNavigationScript::OnNavigationClicked() {
    SharedToolsScript::OpenSystemWebBrowser(BenefitsUrl());
}

} // namespace Zorva
