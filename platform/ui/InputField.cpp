/*
 * Edits a text while its object is the one selected in the current EventSystem; the focus is read
 * from there and not stored here. Update collects the frame's keys and typed text, ApplyTyping
 * filters and applies them, SetText raises OnValueChanged on a real change, and Refresh brings the
 * shown text, caret and placeholder in line.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cctype>

namespace Zorva {

namespace {

size_t CountCharacters(const std::string& utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Removes bytes from the end up to and including the one that starts a character, so a three-byte
// character goes as a whole.
void PopCharacter(std::string& utf8) {
    while (!utf8.empty()) {
        char c = utf8.back();
        utf8.pop_back();
        if ((c & 0xC0) != 0x80)
            break;
    }
}

} // namespace

void InputField::Awake() {
    Selectable::Awake();
    SetUpdatePace(UpdatePace::OnChange); // typing and focus come with input; the caret has its own calls
    Refresh();
}

void InputField::SetText(std::string text) {
    if (text == _text)
        return;
    SetTextWithoutNotify(std::move(text));
    OnValueChanged.Raise(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    Refresh();
}

bool InputField::IsFocused() const {
    auto* events = EventSystem::Current();
    return events && events->SelectedObject() == &Owner();
}

void InputField::ActivateInputField() {
    if (auto* events = EventSystem::Current())
        events->SetSelectedGameObject(&Owner());
    Refresh();
}

void InputField::DeactivateInputField() {
    // The selection is cleared only when it is this field, so disabling one field does not take
    // the focus from another.
    if (auto* events = EventSystem::Current(); events && events->SelectedObject() == &Owner())
        events->SetSelectedGameObject(nullptr);
    Refresh();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractableInHierarchy())
        ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (char c : typed) {
        // The cctype functions need a value in the range of unsigned char, and a plain char can be
        // negative for bytes of multi-byte characters.
        unsigned char u = static_cast<unsigned char>(c);
        switch (ContentType) {
        case InputContentType::IntegerNumber:
        case InputContentType::Pin:
            // A minus passes only as the first character of an empty integer field: "-5" typed
            // there is kept, but a minus typed after "5" is dropped.
            if (!std::isdigit(u) &&
                !(c == '-' && ContentType == InputContentType::IntegerNumber && _text.empty() && out.empty()))
                continue;
            break;
        case InputContentType::DecimalNumber:
            if (!std::isdigit(u) && c != '.' && c != '-')
                continue;
            break;
        case InputContentType::EmailAddress:
            if (u < 0x80 && (std::isspace(u) || std::iscntrl(u)))
                continue;
            break;
        default:
            if (u < 0x20)
                continue;
        }
        out += c;
    }
    return out;
}

void InputField::ApplyTyping(const std::string& typed, bool backspace, bool submit) {
    std::string text = _text;
    for (char c : Filter(typed)) {
        bool startsCharacter = (c & 0xC0) != 0x80;
        // The limit is tested only where a character starts, so none is cut in half: with a limit
        // of 3 and "ab" present, both bytes of "é" go in and a following "x" does not. Zero means
        // no limit.
        if (startsCharacter && CharacterLimit > 0 && CountCharacters(text) >= CharacterLimit)
            break;
        text += c;
    }
    // Applied after the typed text, so a backspace in the same frame removes the character just
    // typed.
    if (backspace)
        PopCharacter(text);
    SetText(std::move(text));
    if (submit) {
        // The copy gives both events the same value even if a handler of the first changes the
        // text. The focus is already gone when they run.
        std::string value = _text;
        DeactivateInputField();
        OnSubmit.Raise(value);
        OnEndEdit.Raise(value);
    }
}

void InputField::Update() {
    bool focused = IsFocused();
    if (TextComponent && TextComponent->ShowsCaret() != focused)
        Refresh(); // focus moved elsewhere
    if (!focused || !IsInteractableInHierarchy())
        return;
    auto& input = GetRuntime().GetInput();
    bool backspace = false, submit = false;
    for (KeyCode k : input.KeysDownThisFrame()) {
        backspace |= k == KeyCode::Backspace;
        submit |= k == KeyCode::Return;
    }
    if (!input.TextThisFrame().empty() || backspace || submit)
        ApplyTyping(input.TextThisFrame(), backspace, submit);
    Refresh();
}

void InputField::Refresh() {
    if (auto* text = TextComponent.Get()) {
        bool masked = ContentType == InputContentType::Password || ContentType == InputContentType::Pin;
        std::string shown;
        if (masked) {
            // Counts characters and not bytes, so an accented letter shows as one bullet.
            for (size_t i = 0, n = CountCharacters(_text); i < n; ++i)
                shown += "\xE2\x80\xA2"; // bullet
        } else {
            shown = _text;
        }
        text->SetText(std::move(shown));
        text->SetShowCaret(IsFocused());
    }
    // Depends on the text alone, so the placeholder stays visible in a focused field until
    // something is typed.
    if (auto* placeholder = Placeholder.Get())
        placeholder->Owner().SetActive(_text.empty());
}

} // namespace Zorva
