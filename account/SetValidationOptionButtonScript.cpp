/*
 * Turns one destination into a button that requests a code for it. SetValidationOption supplies
 * the type, value and title; a click then sends through Login under the loading panel. The answer
 * hides that panel, opens the code entry on success and reports the result to the destinations
 * panel, which the buttons share through a static reference.
 */
#include "account/SetValidationOptionButtonScript.h"

#include "account/Login.h"
#include "account/SignInTexts.h"
#include "account/ValidationDestinationsObjectScript.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zorva {

Ref<ValidationDestinationsObjectScript> SetValidationOptionButtonScript::_ValidationDestinationsObjectScript;

void SetValidationOptionButtonScript::Start() {
    // A button set by the scene builder is kept; the lookup serves objects made without one.
    if (!_myButton)
        _myButton = Owner().GetComponent<Button>();
    if (Button* button = _myButton.Get())
        button->OnClick.Subscribe(this, [this] { OnButtonClicked(); });
}

void SetValidationOptionButtonScript::SetValidationOption(ValidationTypeEnum type, std::string value,
                                                          std::string title) {
    _validationDestinationOptionType = type;
    _destinationValue = std::move(value);
    _buttonTitle = std::move(title);
    if (GameObject* titleObject = _buttonTitleObj.Get()) {
        if (Text* text = titleObject->GetComponent<Text>())
            text->SetText(_buttonTitle);
    }
    if (Text* icon = _buttonIcon.Get())
        icon->SetText(type == ValidationTypeEnum::Email ? _emailIcon : _phoneIcon);
}

void SetValidationOptionButtonScript::OnButtonClicked() {
    Login* login = Login::Instance();
    if (!login)
        return;
    // Both start with the value and one is then cleared: the phone number for Email, the address
    // for any other type.
    std::string destinationEmail = _destinationValue;
    std::string phoneNumber = _destinationValue;
    if (_validationDestinationOptionType == ValidationTypeEnum::Email)
        phoneNumber.clear();
    else
        destinationEmail.clear();

    // Shown before the request, because Login may answer with null inside the call, and the hiding
    // in the handler has to come after the showing.
    login->OnShowHideLoadingPanel(1);
    // The handler keeps its own reference to the panel and does not use this button, which may be
    // gone by the time the answer comes.
    Ref<ValidationDestinationsObjectScript> panel = _ValidationDestinationsObjectScript;
    login->OnButtonLoginValidationOptionsSubmitted(
        destinationEmail, phoneNumber,
        [panel, destinationEmail, phoneNumber](std::shared_ptr<AccountLoginResponseEntity> answer) {
            Login* login = Login::Instance();
            if (!login)
                return;
            login->OnShowHideLoadingPanel(0);
            int code = answer ? answer->ResponseCode : SignInTexts::UnknownFailureCode;
            // Zero and negative codes both count as sent, whereas the e-mail step accepts 0 alone.
            bool sent = code <= 0;
            if (sent)
                login->OnShowCodeEntrySection();
            if (ValidationDestinationsObjectScript* destinations = panel.Get()) {
                destinations->ShowSendDestinationMessage(
                    [destinationEmail, phoneNumber, code] {
                        return SignInTexts::SendValidationMessage(destinationEmail, phoneNumber, code);
                    },
                    sent);
            }
        });
}

} // namespace Zorva
