#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorva {

class Button;
class GameObject;
class Login;
class ValidationOptionsSelectionsObjectScript;
struct AccountValidationOptionsResponseEntity;

// The destinations panel: one button per place the code can be sent to, the message about the last
// send, and the way back to the e-mail entry.
class ValidationDestinationsObjectScript : public Component {
public:
    static Ref<ValidationDestinationsObjectScript> instance;

    // Set in the scene.
    Ref<Login> _LoginScript;
    Ref<ValidationOptionsSelectionsObjectScript> _validationOptionsSelectionsObject;
    Ref<Button> _myChangeAccountButton;
    Ref<GameObject> _mySendDestinationMessageContainer; // a background image with a text

    // Shows the panel for a successful answer and rebuilds the destination buttons.
    void ShowValidationDestinations(const std::shared_ptr<AccountValidationOptionsResponseEntity>& answer);
    // The result of a send: the text on a green (success) or red background, made by compose in
    // the current language (and again when it changes).
    void ShowSendDestinationMessage(std::function<std::string()> compose, bool success);
    void HideSendDestinationMessage();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Zorva
