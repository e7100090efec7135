#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class AudioSource;

// Mutes the sound source on its object while the master sound setting is off.
class InitMasterSoundForThisAudioSourceScript : public Component {
public:
    Ref<AudioSource> _myAudioSource;
    bool _masterSoundSetting = true;

    void UpdateAudioSourceWithMasterSetting();

protected:
    void Start() override;
};

} // namespace Zorva
