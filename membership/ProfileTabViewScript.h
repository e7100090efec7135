#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

namespace Zorva {

// The profile tab's controller: the master sound setting and the way to the unregistration.
class ProfileTabViewScript : public Component, public Singleton<ProfileTabViewScript> {
public:
    // Unregisters this device through the main view controller.
    void UnregisterApp();
    // Stores "MasterAudio" and tells the sound player and every other sound source.
    void SetMasterAudioSetting(bool isOn);
    // "MasterAudio"; sound is on when nothing is stored.
    bool GetMasterAudioSetting() const;

protected:
    void Awake() override;
};

} // namespace Zorva
