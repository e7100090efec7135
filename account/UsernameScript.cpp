/*
 * Connects an e-mail field, a message text and a submit button to the shared Login. Edits run the
 * address rule, whose result decides together with the network state whether the button reacts. A
 * submit passes the field's text to Login, and an answer with code 0 stores its e-mail and token
 * there.
 */
#include "account/UsernameScript.h"

#include "account/Login.h"
#include "account/SignInTexts.h"
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "core/OnlineOnlyButton.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Zorva {

Ref<Login> UsernameScript::_LoginScript;

void UsernameScript::Start() {
    if (!_LoginScript)
        _LoginScript = Login::Instance();
    if (InputField* field = _myInputField.Get()) {
        // Filled in before the handlers are subscribed, so _isValid is worked out directly below
        // and the message stays untouched until an edit.
        if (Login* login = _LoginScript.Get())
            field->SetTextWithoutNotify(login->TempEmail);
        field->OnValueChanged.Subscribe(this, [this](const std::string& text) { OnUsernameChanged(text); });
        field->OnSubmit.Subscribe(this, [this](const std::string&) { OnSubmit(); });
        _isValid = SignInTexts::IsValidEmailAddress(field->GetText());
    }
    if (Button* button = _loginUsernameSubmitButton.Get()) {
        button->OnClick.Subscribe(this, [this] { OnSubmit(); });
        if (!ApplicationManagerScript::NetworkIsOnline)
            button->SetInteractable(false);
        FollowNetworkStatus(*this, *button);
    }
}

void UsernameScript::OnUsernameChanged(const std::string& text) {
    _isValid = SignInTexts::IsValidEmailAddress(text);
    if (Text* message = _usernameInputMessage.Get()) {
        message->SetText(_isValid ? "Email is good!" : "Email is invalid!");
        message->SetColor(ColorOf(_isValid ? ColorTypes::Success : ColorTypes::Failure));
    }
    UpdateButton();
}

void UsernameScript::UpdateButton() {
    if (Button* button = _loginUsernameSubmitButton.Get())
        button->SetInteractable(_isValid && ApplicationManagerScript::NetworkIsOnline);
}

void UsernameScript::OnSubmit() {
    Login* login = _LoginScript.Get();
    InputField* field = _myInputField.Get();
    if (!login || !field)
        return;
    // The answer arrives through a callback, which asks this Ref for the Login again and does
    // nothing when it is gone.
    Ref<Login> target(login);
    login->SubmitEmailForValidationOptions(
        field->GetText(), [target](std::shared_ptr<AccountValidationOptionsResponseEntity> answer) {
            if (Login* login = target.Get(); login && answer && answer->ResponseCode == 0)
                login->SetTempValues(answer->Email, answer->AccountToken);
        });
}

} // namespace Zorva
