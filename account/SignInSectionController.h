#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorva {

class Button;
class GameObject;
class InputField;
class Login;
class Text;
struct AccountValidationOptionsResponseEntity;

// The e-mail entry: checks the address as it is typed and asks for the places a code can go.
class SignInSectionController : public Component {
public:
    // Set in the scene.
    Ref<Login> _LoginScript;
    Ref<InputField> _emailInputField;
    Ref<Button> _submitButton;
    Ref<GameObject> _emailInputValidationMessageContainer; // holds a text
    Ref<Text> _alertMessageContainer;

    void OnEmailChanged(const std::string& text);
    void OnSubmitButtonClicked();
    void OnEmailSubmitted(const std::string& entered);
    void OnValidationOptionsReceived(const std::shared_ptr<AccountValidationOptionsResponseEntity>& answer);

protected:
    void Start() override;

private:
    void SubmitEmail(const std::string& email);
    void ShowValidationMessage();
    void HideValidationMessage();
    void SetAlert(const std::string& text);
    // An alert made from the current language's texts, made again when the language changes.
    void ShowAlert(std::function<std::string()> compose);
    Login* LoginScript() const;
};

} // namespace Zorva
