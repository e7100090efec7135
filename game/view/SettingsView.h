#pragma once

#include "game/view/AudioPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <functional>

namespace Kolvar {

// The panel with the game's two switches. A switch stores its new value at once and clicks; the
// close button hides the panel and hands back to whoever opened it.
class SettingsView : public Zorva::Component {
public:
    // Shows the panel with the switches as stored; closeAction runs after it hides again.
    void Show(std::function<void()> closeAction);
    void Hide();
    bool IsShown() const;

    Zorva::Ref<Zorva::Text> titleText;
    Zorva::Ref<Zorva::Text> musicLabel;
    Zorva::Ref<Zorva::Text> screenButtonsLabel;
    Zorva::Ref<Zorva::Toggle> musicToggle;
    Zorva::Ref<Zorva::Toggle> screenButtonsToggle;
    Zorva::Ref<Zorva::Button> closeButton;
    Zorva::Ref<AudioPlayer> audioPlayer;

protected:
    void Awake() override;

private:
    void ShowStoredValues();
    void PlayToggleClip(bool on);
    void Close();

    std::function<void()> onCloseCallback;
};

} // namespace Kolvar
