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
class Text;
struct AccountLoginResponseEntity;

// The code entry: the typed code in upper case, verified against the sign-in in progress.
class ValidationSectionControllerScript : public Component {
public:
    // Set in the scene.
    Ref<InputField> _validationInputField;
    Ref<Button> _validationCodeSubmitButton;
    Ref<GameObject> _myValidationCodeSubmissionMessageContainer; // holds a text

    void OnCodeChanged(const std::string& text);
    void SubmitCode(const std::string& entered);
    void OnVerifyAnswer(const std::shared_ptr<AccountLoginResponseEntity>& answer);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void SetMessage(const std::string& text);
    // A message made from the current language's texts, made again when the language changes.
    void ShowMessage(std::function<std::string()> compose);
    Text* MessageText() const;
    bool _started = false;
};

} // namespace Zorva
