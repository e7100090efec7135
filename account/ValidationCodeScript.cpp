/*
 * Ties a code field and its button to Login's code check. Edits are turned into upper case and
 * switch the button on or off, and both ways of submitting end in one method. An answer with code
 * 0 goes on to the main view manager to finish the sign-in.
 */
#include "account/ValidationCodeScript.h"

#include "account/Login.h"
#include "account/SignInTexts.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Zorva {

void ValidationCodeScript::Start() {
    if (InputField* field = _myInputField.Get()) {
        field->OnValueChanged.Subscribe(this, [this](const std::string& text) { OnCodeChanged(text); });
        field->OnSubmit.Subscribe(this, [this](const std::string&) { OnSubmit(); });
        // Runs the handler once by hand, so that text already in the field is upper-cased and an
        // empty field starts with the button off.
        OnCodeChanged(field->GetText());
    }
    if (Button* button = _validationCodeSubmitButton.Get())
        button->OnClick.Subscribe(this, [this] { OnSubmit(); });
}

void ValidationCodeScript::OnCodeChanged(const std::string& text) {
    std::string upper = SignInTexts::ToUpper(text);
    InputField* field = _myInputField.Get();
    // Written back when the case differs, and without notifying, so that the handler does not set
    // itself off: "ab1" becomes "AB1", while "AB1" stays untouched.
    if (field && field->GetText() != upper)
        field->SetTextWithoutNotify(upper);
    if (Button* button = _validationCodeSubmitButton.Get())
        button->SetInteractable(!upper.empty());
}

void ValidationCodeScript::OnSubmit() {
    Login* login = Login::Instance();
    InputField* field = _myInputField.Get();
    if (!login || !field)
        return;
    login->OnButtonValidateValidationCode(field->GetText(),
                                          [](std::shared_ptr<AccountLoginResponseEntity> answer) {
                                              if (!answer || answer->ResponseCode != 0)
                                                  return;
                                              if (auto* controller = MainViewManagerScript::Instance())
                                                  controller->ProcessSuccessfulLogin(answer);
                                          });
}

} // namespace Zorva
