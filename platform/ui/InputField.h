#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>

namespace Zorva {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, EmailAddress, Password, Pin };

// A one-line text entry. Tapping it gives it the keyboard focus; typed text and Backspace edit it,
// Return submits it. Its text component shows the text (masked for passwords and pins) and the
// placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;
    Event<const std::string&> OnEndEdit;

    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;
    InputContentType ContentType = InputContentType::Standard;
    size_t CharacterLimit = 0; // characters (not bytes); 0 = no limit

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;

    // Applies one frame of typing (text typed, then editing keys); called from Update.
    void ApplyTyping(const std::string& typed, bool backspace, bool submit);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& typed) const;
    void Refresh();
    std::string _text;
};

} // namespace Zorva
