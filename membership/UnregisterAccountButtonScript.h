#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;
class UnregisterDeviceConfirmationViewScript;

// The profile tab's unregister button: it opens the confirmation view, which it closes when it starts.
class UnregisterAccountButtonScript : public Component {
public:
    Ref<UnregisterDeviceConfirmationViewScript> _myUnregisterDeviceConfirmationObj;

    void OnUnregisterAppClicked();

protected:
    void Start() override;

private:
    Ref<Button> _myButton;
};

} // namespace Zorva
