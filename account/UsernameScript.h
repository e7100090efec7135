#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;
class InputField;
class Login;
class Text;

// A simpler e-mail entry: says whether the address is good and submits it while online.
class UsernameScript : public Component {
public:
    static Ref<Login> _LoginScript;

    // Set in the scene.
    Ref<InputField> _myInputField;
    Ref<Button> _loginUsernameSubmitButton;
    Ref<Text> _usernameInputMessage;

    void OnUsernameChanged(const std::string& text);
    void OnSubmit();

protected:
    void Start() override;

private:
    void UpdateButton();
    bool _isValid = false;
};

} // namespace Zorva
