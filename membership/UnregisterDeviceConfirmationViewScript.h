#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;

// The question before this device is unregistered: its unregister button ends the registration, its
// cancel button (or the back key) closes it.
class UnregisterDeviceConfirmationViewScript : public Component {
public:
    Ref<Button> _myUnregisterAppButton;
    Ref<Button> _myCancelUnregisterAppButton;

    // Opens the view; the back key closes it.
    void ActivateMe();
    // Closes the view; the back key goes on to the screen below.
    void DeactivateMe();
    // 1 opens, anything else closes.
    void OnActivateDeactivateMe(int request);
    void OnUnregisterAppClicked();
    void OnCancelUnregisterAppClicked() { DeactivateMe(); }

protected:
    void Start() override;
};

} // namespace Zorva
