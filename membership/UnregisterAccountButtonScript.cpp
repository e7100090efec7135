/*
 * Ties the button on its own object to the confirmation view: a click only opens the view, whose
 * own buttons confirm or cancel.
 */
#include "membership/UnregisterAccountButtonScript.h"

#include "membership/UnregisterDeviceConfirmationViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void UnregisterAccountButtonScript::Start() {
    _myButton = Owner().GetComponent<Button>();
    if (Button* button = _myButton.Get())
        button->OnClick.Subscribe(this, [this] { OnUnregisterAppClicked(); });
    // Closing also empties the OneWay back-key entry, so this start clears an action set there
    // earlier.
    if (auto* view = _myUnregisterDeviceConfirmationObj.Get())
        view->DeactivateMe();
}

void UnregisterAccountButtonScript::OnUnregisterAppClicked() {
    if (auto* view = _myUnregisterDeviceConfirmationObj.Get())
        view->ActivateMe();
}

} // namespace Zorva
