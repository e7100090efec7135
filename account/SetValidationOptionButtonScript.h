#pragma once

#include "entities/account/ValidationTypeEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;
class GameObject;
class Text;
class ValidationDestinationsObjectScript;

// One destination button: sends the validation code to its e-mail address or phone number.
class SetValidationOptionButtonScript : public Component {
public:
    static Ref<ValidationDestinationsObjectScript> _ValidationDestinationsObjectScript;

    Ref<Button> _myButton;
    ValidationTypeEnum _validationDestinationOptionType = ValidationTypeEnum::Email;
    std::string _destinationValue;
    Ref<GameObject> _buttonTitleObj; // holds the label text
    std::string _buttonTitle;
    // An optional icon that shows the kind of destination.
    Ref<Text> _buttonIcon;
    std::string _emailIcon;
    std::string _phoneIcon;

    void SetValidationOption(ValidationTypeEnum type, std::string value, std::string title);
    void OnButtonClicked();

protected:
    void Start() override;
};

} // namespace Zorva
