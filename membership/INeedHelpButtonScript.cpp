/*
 * Opens the help page from a button whose state follows the network: Awake sets the offline state
 * early, and Start subscribes the tap and hands later changes to FollowNetworkStatus.
 */
#include "membership/INeedHelpButtonScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/OnlineOnlyButton.h"
#include "core/SharedToolsScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void INeedHelpButtonScript::Awake() {
    if (auto* button = Owner().GetComponent<Button>(); button && !ApplicationManagerScript::NetworkIsOnline)
        button->SetInteractable(false);
}

void INeedHelpButtonScript::Start() {
    auto* button = Owner().GetComponent<Button>();
    if (!button)
        return;
    button->OnClick.Subscribe(this, [this] { OnHelpClicked(); });
    FollowNetworkStatus(*this, *button);
}

void INeedHelpButtonScript::OnHelpClicked() {
    // Read at each tap, so the current setting is used, or empty text when none is stored.
    if (auto* manager = ApplicationManagerScript::Instance())
        SharedToolsScript::OpenSystemWebBrowser(manager->GetPreference<std::string>("MobileLoginHelp", ""));
}

} // namespace Zorva
