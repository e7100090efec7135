/*
 * Runs the e-mail step from typing to the answer with the destinations. A change of the text
 * updates the submit button and the validation message; a submit, from the button or the field,
 * passes through SubmitEmail to Login. A failure ends as an alert in this section, while a success
 * stores the answer's e-mail and token in Login and has it show the destinations.
 */
#include "account/SignInSectionController.h"

#include "account/Login.h"
#include "account/SignInTexts.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Zorva {

void SignInSectionController::Start() {
    if (Button* button = _submitButton.Get())
        button->OnClick.Subscribe(this, [this] { OnSubmitButtonClicked(); });
    if (InputField* field = _emailInputField.Get()) {
        field->OnSubmit.Subscribe(this, [this](const std::string& entered) { OnEmailSubmitted(entered); });
        field->OnValueChanged.Subscribe(this, [this](const std::string& text) { OnEmailChanged(text); });
        Login* login = LoginScript();
        // Offers the e-mail remembered from an earlier sign-in, which Login read in its Awake.
        field->SetText(login ? login->TempEmail : std::string());
    }
    // Setting the text may already have run OnEmailChanged, which shows the message for an empty
    // or invalid address. Hiding it here lets the step open without a complaint.
    HideValidationMessage();
    if (GameObject* container = _emailInputValidationMessageContainer.Get()) {
        if (Text* text = container->GetComponentInChildren<Text>(true))
            text->SetText("");
    }
    SetAlert("");
    // The button follows the rule from the start; the message waits for the first change.
    if (Button* button = _submitButton.Get()) {
        InputField* field = _emailInputField.Get();
        button->SetInteractable(field && SignInTexts::IsValidEmailAddress(field->GetText()));
    }
    if (InputField* field = _emailInputField.Get())
        field->ActivateInputField();
}

// The button and the message follow the same test, so a disabled button comes with its
// explanation. The button is touched only when its state really changes.
void SignInSectionController::OnEmailChanged(const std::string& text) {
    Button* button = _submitButton.Get();
    if (SignInTexts::IsValidEmailAddress(text)) {
        if (button && !button->IsInteractable())
            button->SetInteractable(true);
        HideValidationMessage();
    } else {
        if (button && button->IsInteractable())
            button->SetInteractable(false);
        ShowValidationMessage();
    }
}

void SignInSectionController::OnSubmitButtonClicked() {
    InputField* field = _emailInputField.Get();
    if (field && !SignInTexts::IsBlank(field->GetText()))
        SubmitEmail(field->GetText());
}

// An event without text falls back to the field's content. If that is blank too, SubmitEmail shows
// the validation message.
void SignInSectionController::OnEmailSubmitted(const std::string& entered) {
    InputField* field = _emailInputField.Get();
    SubmitEmail(entered.empty() && field ? field->GetText() : entered);
}

void SignInSectionController::SubmitEmail(const std::string& email) {
    Login* login = LoginScript();
    if (!login)
        return;
    if (SignInTexts::IsBlank(email)) {
        // Nothing to ask for: say what is missing rather than start a step that cannot run.
        ShowValidationMessage();
        return;
    }
    SetAlert("");
    // Has to come before the request: Login can call the handler with null during the call, and
    // the handler hides the panel again.
    login->OnShowHideLoadingPanel(1);
    // The answers may arrive after this section is gone; the reference is then empty and they are
    // dropped.
    Ref<SignInSectionController> self(this);
    login->SubmitEmailForValidationOptions(
        email,
        [self](std::shared_ptr<AccountValidationOptionsResponseEntity> answer) {
            if (SignInSectionController* section = self.Get())
                section->OnValidationOptionsReceived(answer);
        },
        [self](const std::string& message) {
            // Sets just the alert, since Login has hidden the loading panel before calling this.
            if (SignInSectionController* section = self.Get())
                section->SetAlert(message);
        });
}

void SignInSectionController::OnValidationOptionsReceived(
    const std::shared_ptr<AccountValidationOptionsResponseEntity>& answer) {
    Login* login = LoginScript();
    if (login)
        login->OnShowHideLoadingPanel(0);
    // A missing answer counts as the unknown failure. The code after the check reads the answer
    // without testing it, so UnknownFailureCode must stay different from 0.
    int code = answer ? answer->ResponseCode : SignInTexts::UnknownFailureCode;
    if (code != 0) {
        // Captures the code by value, so the text can be composed again after this method has
        // returned.
        ShowAlert([code] { return SignInTexts::SubmitEmailMessage(code); });
        return;
    }
    SetAlert("");
    if (login) {
        // Stored before the panels switch, because the destination buttons send with these values.
        // The e-mail is the one in the answer, not the typed text.
        login->SetTempValues(answer->Email, answer->AccountToken);
        login->OnShowValidationDestinations(answer);
    }
}

// Returns early while the message is up, so typing on in an invalid address does not set it again
// with every character. The text is set before the container is shown.
void SignInSectionController::ShowValidationMessage() {
    GameObject* container = _emailInputValidationMessageContainer.Get();
    if (!container || container->ActiveSelf())
        return;
    if (Text* text = container->GetComponentInChildren<Text>(true))
        LocalizedText::ShowTerm(*text, "LoginView EmailInputValidationMessage Failure");
    container->SetActive(true);
}

void SignInSectionController::HideValidationMessage() {
    if (GameObject* container = _emailInputValidationMessageContainer.Get();
        container && container->ActiveSelf())
        container->SetActive(false);
}

void SignInSectionController::SetAlert(const std::string& text) {
    if (Text* alert = _alertMessageContainer.Get())
        LocalizedText::ShowPlain(*alert, text);
}

void SignInSectionController::ShowAlert(std::function<std::string()> compose) {
    if (Text* alert = _alertMessageContainer.Get())
        LocalizedText::ShowComposed(*alert, std::move(compose));
}

// The Login set in the scene goes before the singleton. Either may be missing, so callers have to
// test the result for null.
Login* SignInSectionController::LoginScript() const {
    return _LoginScript ? _LoginScript.Get() : Login::Instance();
}

} // namespace Zorva
