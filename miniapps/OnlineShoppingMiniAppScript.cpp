/*
 * Ties the button on its own object to the online store. A click asks the main view controller to
 * log in to the store and then to deactivate the app drawer. The application manager is looked up
 * separately, so StoreTracking is still called when there is no main view.
 */
#include "miniapps/OnlineShoppingMiniAppScript.h"

#include "core/ApplicationManagerScript.h"
#include "mainview/MainViewEnums.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void OnlineShoppingMiniAppScript::Start() {
    _myMiniAppButton = Owner().GetComponent<Button>();
    if (Button* button = _myMiniAppButton.Get())
        button->OnClick.Subscribe(this, [this] { OnMiniAppButtonClicked(); });
}

void OnlineShoppingMiniAppScript::OnMiniAppButtonClicked() {
    if (auto* controller = MainViewManagerScript::Instance()) {
        controller->LoginToOnlineStore("");
        controller->OnActivateDeactivateAppDrawerEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
    }
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->StoreTracking();
}

} // namespace Zorva
