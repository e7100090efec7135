/*
 * Asks for confirmation before handing the unregistering to the profile tab. Opening and closing
 * each change two things together, the OneWay back-key entry and the active state of the object,
 * so callers should go through ActivateMe and DeactivateMe rather than switch the object
 * themselves.
 */
#include "membership/UnregisterDeviceConfirmationViewScript.h"

#include "core/ApplicationManagerScript.h"
#include "membership/ProfileTabViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void UnregisterDeviceConfirmationViewScript::Start() {
    if (Button* unregister = _myUnregisterAppButton.Get())
        unregister->OnClick.Subscribe(this, [this] { OnUnregisterAppClicked(); });
    if (Button* cancel = _myCancelUnregisterAppButton.Get())
        cancel->OnClick.Subscribe(this, [this] { OnCancelUnregisterAppClicked(); });
}

void UnregisterDeviceConfirmationViewScript::ActivateMe() {
    if (auto* manager = ApplicationManagerScript::Instance()) {
        // The manager keeps the action and may outlive this view, so it holds a Ref that is
        // checked when the key is pressed, not a bare pointer.
        Ref<UnregisterDeviceConfirmationViewScript> self(this);
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [self] {
            if (auto* view = self.Get())
                view->DeactivateMe();
        });
    }
    Owner().SetActive(true);
}

void UnregisterDeviceConfirmationViewScript::DeactivateMe() {
    // An empty entry takes the place of this view's close action.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    Owner().SetActive(false);
}

void UnregisterDeviceConfirmationViewScript::OnActivateDeactivateMe(int request) {
    if (request == 1)
        ActivateMe();
    else
        DeactivateMe();
}

// Only passes the request on: without a profile tab nothing happens, and this view does not close
// itself here.
void UnregisterDeviceConfirmationViewScript::OnUnregisterAppClicked() {
    if (auto* profileTab = ProfileTabViewScript::Instance())
        profileTab->UnregisterApp();
}

} // namespace Zorva
