/*
 * Runs the code entry from typing to sign-in. Edits are upper-cased and control the button; a
 * submit clears the old message, shows the loading panel and sends the code through Login. The
 * answer takes the loading panel away and either completes the sign-in through the main view
 * manager or leaves a translated message. Start hides the section, which later takes the keyboard
 * when it is enabled.
 */
#include "account/ValidationSectionControllerScript.h"

#include "account/Login.h"
#include "account/SignInTexts.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Zorva {

void ValidationSectionControllerScript::Start() {
    if (InputField* field = _validationInputField.Get()) {
        field->OnSubmit.Subscribe(this, [this](const std::string& entered) { SubmitCode(entered); });
        field->OnValueChanged.Subscribe(this, [this](const std::string& text) { OnCodeChanged(text); });
        OnCodeChanged(field->GetText());
    }
    if (Button* button = _validationCodeSubmitButton.Get()) {
        button->OnClick.Subscribe(this, [this] {
            InputField* field = _validationInputField.Get();
            SubmitCode(field ? field->GetText() : std::string());
        });
    }
    // Until this is set, OnEnable leaves the field alone, so that the section does not take the
    // keyboard before it has been set up.
    _started = true;
    Owner().SetActive(false);
    SetMessage("");
}

void ValidationSectionControllerScript::OnEnable() {
    // Opening the code entry puts the keyboard there.
    if (_started) {
        if (InputField* field = _validationInputField.Get())
            field->ActivateInputField();
    }
}

void ValidationSectionControllerScript::OnCodeChanged(const std::string& text) {
    std::string upper = SignInTexts::ToUpper(text);
    InputField* field = _validationInputField.Get();
    if (field && field->GetText() != upper)
        field->SetTextWithoutNotify(upper);
    if (Button* button = _validationCodeSubmitButton.Get())
        button->SetInteractable(!upper.empty());
}

void ValidationSectionControllerScript::SubmitCode(const std::string& entered) {
    SetMessage("");
    InputField* field = _validationInputField.Get();
    // The text handed in goes first; when it is empty, the field's current text is used instead.
    std::string code = entered.empty() && field ? field->GetText() : entered;
    Login* login = Login::Instance();
    // Leaves before the loading panel is shown, since without a Login no answer would come to hide
    // it.
    if (!login)
        return;
    login->OnShowHideLoadingPanel(1);
    // The callback holds a Ref instead of a bare this, so an answer that finds the section gone is
    // ignored.
    Ref<ValidationSectionControllerScript> self(this);
    login->OnButtonValidateValidationCode(code, [self](std::shared_ptr<AccountLoginResponseEntity> answer) {
        if (ValidationSectionControllerScript* section = self.Get())
            section->OnVerifyAnswer(answer);
    });
}

void ValidationSectionControllerScript::OnVerifyAnswer(
    const std::shared_ptr<AccountLoginResponseEntity>& answer) {
    if (Login* login = Login::Instance())
        login->OnShowHideLoadingPanel(0);
    // No answer at all is treated as code 20, which leads to the family's text for unexpected
    // failures.
    int code = answer ? answer->ResponseCode : SignInTexts::UnknownFailureCode;
    if (code == 0) {
        auto* controller = MainViewManagerScript::Instance();
        // A completed sign-in returns without a message. A missing controller or a refused answer
        // falls through, and code 0 is replaced by 20 so that the message does not report a
        // success.
        if (controller && controller->ProcessSuccessfulLogin(answer))
            return;
        // A success that carries no account cannot sign anybody in.
        code = SignInTexts::UnknownFailureCode;
    }
    // The code is captured by value, because the text may be composed again after this method has
    // returned, when the language changes.
    ShowMessage([code] { return SignInTexts::SubmitCodeMessage(code); });
}

// Returns null when the container is not set or holds no text; both message methods then do
// nothing.
Text* ValidationSectionControllerScript::MessageText() const {
    GameObject* container = _myValidationCodeSubmissionMessageContainer.Get();
    return container ? container->GetComponentInChildren<Text>(true) : nullptr;
}

void ValidationSectionControllerScript::SetMessage(const std::string& text) {
    if (Text* message = MessageText())
        LocalizedText::ShowPlain(*message, text);
}

void ValidationSectionControllerScript::ShowMessage(std::function<std::string()> compose) {
    if (Text* message = MessageText())
        LocalizedText::ShowComposed(*message, std::move(compose));
}

} // namespace Zorva
