/*
 * Links the sound switch to the master sound setting, which the profile tab's script holds. A
 * change by the user is passed on to that script, and the switch is read back from it at the start
 * and each time the profile tab opens.
 */
#include "membership/AudioSettingsScript.h"

#include "mainview/MainViewManagerScript.h"
#include "membership/ProfileTabViewScript.h"
#include "platform/ui/Toggle.h"

namespace Zorva {

void AudioSettingsScript::Start() {
    if (Toggle* toggle = _mainAudioToggle.Get())
        toggle->OnValueChanged.Subscribe(this, [this](bool isOn) { OnMainAudioToggled(isOn); });
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateTabsEvent.Subscribe(
            this, [this](int activate, TabsEnum tab) { OnTabsViewActivated(activate, tab); });
    InitToggleState();
}

void AudioSettingsScript::InitToggleState() {
    Toggle* toggle = _mainAudioToggle.Get();
    auto* profileTab = ProfileTabViewScript::Instance();
    if (toggle && profileTab)
        toggle->SetIsOnWithoutNotify(profileTab->GetMasterAudioSetting());
}

// Reading again here also catches up when the profile tab's script was not there yet at the start.
void AudioSettingsScript::OnTabsViewActivated(int activate, TabsEnum tab) {
    if (activate > 0 && tab == TabsEnum::Profile)
        InitToggleState();
}

void AudioSettingsScript::OnMainAudioToggled(bool isOn) {
    if (auto* profileTab = ProfileTabViewScript::Instance())
        profileTab->SetMasterAudioSetting(isOn);
}

} // namespace Zorva
