/*
 * Copies the master sound setting onto one audio source, at the start and again on each change
 * event.
 */
#include "membership/InitMasterSoundForThisAudioSourceScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AudioSource.h"

namespace Zorva {

void InitMasterSoundForThisAudioSourceScript::Start() {
    _myAudioSource = Owner().GetComponent<AudioSource>();
    if (auto* controller = MainViewManagerScript::Instance()) {
        // Sound counts as on when nothing is stored.
        _masterSoundSetting = controller->GetPreference<bool>("MasterAudio", true);
        controller->OnMasterAudioSetEvent.Subscribe(this, [this](bool isOn) {
            _masterSoundSetting = isOn;
            UpdateAudioSourceWithMasterSetting();
        });
    }
    // Runs without a controller too, when the field's default of true leaves the source unmuted.
    UpdateAudioSourceWithMasterSetting();
}

void InitMasterSoundForThisAudioSourceScript::UpdateAudioSourceWithMasterSetting() {
    if (AudioSource* source = _myAudioSource.Get())
        source->SetMuted(!_masterSoundSetting);
}

} // namespace Zorva
