/*
 * Switches the tab bar's object on or off with the controller's overlay tabs event; Start leaves
 * its visibility as it is until an event arrives.
 */
#include "mainview/MainSceneTabsScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void MainSceneTabsScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateOverlayTabsEvent.Subscribe(
            this, [this](int activate) { OnActivateDeactivateOverlayTabs(activate); });
}

void MainSceneTabsScript::OnActivateDeactivateOverlayTabs(int activate) {
    Owner().SetActive(activate > 0);
}

} // namespace Zorva
