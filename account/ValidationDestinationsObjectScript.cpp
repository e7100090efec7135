/*
 * Runs the panel that lists where a code can be sent. An answer from the account service opens the
 * panel and is handed to the selections object, which builds the buttons, while the result of a
 * send appears in a separate message container. The panel registers itself with the destination
 * buttons in Awake and hides itself in Start, so it stays closed until a successful answer
 * arrives.
 */
#include "account/ValidationDestinationsObjectScript.h"

#include "account/Login.h"
#include "account/SetValidationOptionButtonScript.h"
#include "account/ValidationOptionsSelectionsObjectScript.h"
#include "core/ColorTypes.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zorva {

Ref<ValidationDestinationsObjectScript> ValidationDestinationsObjectScript::instance;

void ValidationDestinationsObjectScript::Awake() {
    instance = this;
    SetValidationOptionButtonScript::_ValidationDestinationsObjectScript = this;
}

void ValidationDestinationsObjectScript::Start() {
    Owner().SetActive(false);
    HideSendDestinationMessage();
    if (GameObject* container = _mySendDestinationMessageContainer.Get()) {
        if (Text* text = container->GetComponentInChildren<Text>(true))
            text->SetText("");
    }
    if (Button* button = _myChangeAccountButton.Get()) {
        button->OnClick.Subscribe(this, [this] {
            // Looked up at the click rather than in Start; a Login set in the scene goes before
            // the shared instance.
            Login* login = _LoginScript ? _LoginScript.Get() : Login::Instance();
            if (login)
                login->OnButtonChangeAccountClicked();
        });
    }
}

void ValidationDestinationsObjectScript::ShowValidationDestinations(
    const std::shared_ptr<AccountValidationOptionsResponseEntity>& answer) {
    // A missing answer counts as a failure. The panel's visibility then stays as it was, but the
    // null passed on below still clears the old buttons.
    bool success = answer && answer->ResponseCode == 0;
    if (success)
        Owner().SetActive(true);
    // A message about an earlier send does not belong to these destinations.
    HideSendDestinationMessage();
    if (auto* selections = _validationOptionsSelectionsObject.Get())
        selections->BuildDestinationButtons(success ? answer.get() : nullptr);
}

void ValidationDestinationsObjectScript::ShowSendDestinationMessage(std::function<std::string()> compose,
                                                                    bool success) {
    // Without a container there is nowhere to show the result, so compose is dropped uncalled.
    // Otherwise colour and text are set first and the container is switched on last, so it does
    // not appear with the previous result.
    GameObject* container = _mySendDestinationMessageContainer.Get();
    if (!container)
        return;
    if (Image* background = container->GetComponent<Image>())
        background->SetColor(ColorOf(success ? ColorTypes::Success : ColorTypes::Failure));
    if (Text* text = container->GetComponentInChildren<Text>(true))
        LocalizedText::ShowComposed(*text, std::move(compose));
    container->SetActive(true);
}

void ValidationDestinationsObjectScript::HideSendDestinationMessage() {
    if (GameObject* container = _mySendDestinationMessageContainer.Get())
        container->SetActive(false);
}

} // namespace Zorva
