#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;
class InputField;

// A simpler code entry: upper-cases the code and signs in when it is right, silent otherwise.
class ValidationCodeScript : public Component {
public:
    // Set in the scene.
    Ref<InputField> _myInputField;
    Ref<Button> _validationCodeSubmitButton;

    void OnCodeChanged(const std::string& text);
    void OnSubmit();

protected:
    void Start() override;
};

} // namespace Zorva
