/*
 * Shows or hides its own object by the number the controller's loading view event carries.
 */
#include "mainview/MainSceneLoadingViewScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void MainSceneLoadingViewScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateLoadingViewEvent.Subscribe(
            this, [this](int activate) { OnActivateDeactivateLoadingView(activate); });
    // Hidden last, with the subscription already made, so that a later event can show it.
    Owner().SetActive(false);
}

void MainSceneLoadingViewScript::OnActivateDeactivateLoadingView(int activate) {
    Owner().SetActive(activate == int(ActiveDeactivateEnum::Activate));
}

} // namespace Zorva
