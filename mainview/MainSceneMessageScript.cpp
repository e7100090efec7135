/*
 * Turns the controller's message event into the banner's text and visibility. SetMessage keeps a
 * copy of the record, builds the text from it and shows the object; ClearMessage empties both and
 * hides it. The kept record is what a language change renders again.
 */
#include "mainview/MainSceneMessageScript.h"

#include "core/Terms.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zorva {

void MainSceneMessageScript::Start() {
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [this] {
            // SetMessage overwrites _messageEntity, so it gets a copy instead of a pointer to that
            // member. With no message kept, the empty record ends in ClearMessage and the banner
            // stays hidden.
            SystemWideMessageEntity shown = _messageEntity;
            SetMessage(&shown);
        });
    if (!_myText) {
        for (const auto& child : Owner().Children()) {
            if (Text* text = child->GetComponentInChildren<Text>(true)) {
                _myText = text;
                break;
            }
        }
    }
    ClearMessage();
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnSetMainSceneHeaderMessageEvent.Subscribe(
            this, [this](const SystemWideMessageEntity& message) { SetMessage(&message); });
    if (Button* close = _myCloseMessageButton.Get())
        close->OnClick.Subscribe(this, [this] { OnCloseMessageClicked(); });
}

void MainSceneMessageScript::SetMessage(const SystemWideMessageEntity* msgEntity) {
    if (!msgEntity)
        return;
    _messageEntity = *msgEntity;
    std::string text = _messageEntity.Message;
    const auto& terms = _messageEntity.TranslationTerms;
    if (!terms.empty()) {
        text = Translate(terms.front());
        for (size_t i = 1; i < terms.size(); ++i)
            text += "\n" + Translate(terms[i]);
    }
    if (text.empty()) {
        ClearMessage();
        return;
    }
    bool closeable = _messageEntity.IsCloseable;
    if (GameObject* icon = _myCloseMessageIcon.Get())
        icon->SetActive(closeable);
    if (Button* close = _myCloseMessageButton.Get())
        close->SetInteractable(closeable);
    if (Text* label = _myText.Get())
        label->SetText(text);
    // Shown only once the label and the close controls match the new message.
    Owner().SetActive(true);
}

void MainSceneMessageScript::ClearMessage() {
    if (GameObject* icon = _myCloseMessageIcon.Get())
        icon->SetActive(false);
    if (Text* label = _myText.Get())
        label->SetText("");
    // Resetting the record keeps a later language change from bringing a closed message back.
    _messageEntity = SystemWideMessageEntity{};
    Owner().SetActive(false);
}

void MainSceneMessageScript::OnCloseMessageClicked() {
    ClearMessage();
}

} // namespace Zorva
