/*
 * Turns a click on the button of the same object into a store login with the return path, which a
 * derived class fixes at construction; without a controller a click does nothing.
 */
#include "membership/OnlineStoreButtonScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void OnlineStoreButtonScript::Start() {
    if (auto* button = Owner().GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { OnButtonClicked(); });
}

void OnlineStoreButtonScript::OnButtonClicked() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->LoginToOnlineStore(_returnPath);
}

} // namespace Zorva
