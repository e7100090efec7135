/*
 * Runs a modal-style panel whose two toggles mirror the stored settings. Awake fills in the
 * captions, loads the toggles, wires the controls and hides the panel. Show reloads the stored
 * values and keeps a callback; the close button hides the panel and then runs that callback once.
 * Sounds go through audioPlayer, and a control whose reference is unset is skipped.
 */
#include "game/view/SettingsView.h"

#include "game/input/PointerHandler.h"
#include "game/view/ConstantText.h"
#include "game/view/Settings.h"
#include "platform/engine/GameObject.h"

#include <utility>

namespace Kolvar {

void SettingsView::Awake() {
    if (auto* text = titleText.Get())
        text->SetText(Constant::Text::Settings);
    if (auto* text = musicLabel.Get())
        text->SetText(Constant::Text::Music);
    if (auto* text = screenButtonsLabel.Get())
        text->SetText(Constant::Text::ScreenButtons);
    // Loaded before the handlers are subscribed, and without notification, so filling in the
    // toggles neither stores a value nor plays a clip.
    ShowStoredValues();

    if (auto* toggle = musicToggle.Get()) {
        toggle->OnValueChanged.Subscribe(this, [this](bool on) {
            Settings::SetMusicEnabled(on);
            PlayToggleClip(on);
        });
    }
    if (auto* toggle = screenButtonsToggle.Get()) {
        toggle->OnValueChanged.Subscribe(this, [this](bool on) {
            Settings::SetScreenButonsEnabled(on);
            PlayToggleClip(on);
        });
    }
    if (auto* button = closeButton.Get()) {
        if (auto* label = button->Owner().GetComponentInChildren<Zorva::Text>(true))
            label->SetText(Constant::Text::Close);
        button->OnClick.Subscribe(this, [this] { Close(); });
        // The press detector sits before the button on its object, so it hears the press first.
        if (auto* detector = button->Owner().GetComponent<PointerHandler>()) {
            Zorva::Button* pressed = button;
            detector->onPointerDown.Subscribe(this, [this, pressed] {
                // The detector takes the press from the button; give it the pressed look all the same.
                pressed->OnPointerDown({});
                if (auto* player = audioPlayer.Get())
                    player->PlayResumeClip();
            });
        }
    }
    // Comes last, once every control has its text and handlers; Show only has to refresh the
    // values.
    Hide();
}

void SettingsView::Show(std::function<void()> closeAction) {
    // Replaces a callback that has not run yet; the earlier one is then dropped.
    onCloseCallback = std::move(closeAction);
    ShowStoredValues();
    Owner().SetActive(true);
}

// Leaves onCloseCallback alone and does not run it; that is left to Close.
void SettingsView::Hide() {
    Owner().SetActive(false);
}

bool SettingsView::IsShown() const {
    return Owner().ActiveSelf();
}

void SettingsView::ShowStoredValues() {
    if (auto* toggle = musicToggle.Get())
        toggle->SetIsOnWithoutNotify(Settings::MusicEnabled());
    if (auto* toggle = screenButtonsToggle.Get())
        toggle->SetIsOnWithoutNotify(Settings::ScreenButonsEnabled());
}

void SettingsView::PlayToggleClip(bool on) {
    auto* player = audioPlayer.Get();
    if (!player)
        return;
    if (on)
        player->PlayToggleOnClip();
    else
        player->PlayToggleOffClip();
}

void SettingsView::Close() {
    Hide();
    // Taken first: the callback may open the panel again with a new one.
    auto callback = std::move(onCloseCallback);
    // A moved-from std::function has an unspecified value, so it is emptied here; a second Close
    // then calls nothing.
    onCloseCallback = nullptr;
    if (callback)
        callback();
}

} // namespace Kolvar
