/*
 * Subscribes to the controller's event before hiding its object, then lets each announced value
 * show or hide it; without a controller it stays hidden.
 */
#include "mainview/MyCardTabButtonScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void MyCardTabButtonScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnShowMyCardButtonEvent.Subscribe(this, [this](bool show) { OnShowMe(show); });
    OnShowMe(false);
}

void MyCardTabButtonScript::OnShowMe(bool showMe) {
    Owner().SetActive(showMe);
}

} // namespace Zorva
