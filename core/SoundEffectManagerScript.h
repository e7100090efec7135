#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"
#include "platform/services/AudioClip.h"

namespace Zorva {

class IAudioOutput;

// Plays the app's short effect sounds, once each, overlapping, and only while the master sound
// setting ("MasterAudio", default on) is on.
class SoundEffectManagerScript : public Component, public Singleton<SoundEffectManagerScript> {
public:
    IAudioOutput* _audioSource = nullptr;
    bool _masterSoundSetting = true;

    AudioClipPtr _loggedInViewIntroClip;
    AudioClipPtr _logInClip;
    AudioClipPtr _logOutClip;
    AudioClipPtr _newMessageAlertClip;
    AudioClipPtr _deleteMessageClip;
    AudioClipPtr _slideInTransitionClip;
    AudioClipPtr _slideOutTransitionClip;
    AudioClipPtr _buttonClickClip;
    AudioClipPtr _hoorayClip;

    void PlayLoggedInViewIntroSound(float volume) { PlaySoundFile(_loggedInViewIntroClip, volume); }
    void PlayLoginSound(float volume) { PlaySoundFile(_logInClip, volume); }
    void PlayLogOutSound(float volume) { PlaySoundFile(_logOutClip, volume); }
    void PlayNewMessageAlertSound(float volume) { PlaySoundFile(_newMessageAlertClip, volume); }
    void PlayDeleteMessageSound(float volume) { PlaySoundFile(_deleteMessageClip, volume); }
    void PlaySlideInSound(float volume) { PlaySoundFile(_slideInTransitionClip, volume); }
    void PlaySlideOutSound(float volume) { PlaySoundFile(_slideOutTransitionClip, volume); }
    void PlayButtonClickSound(float volume) { PlaySoundFile(_buttonClickClip, volume); }
    void PlayHooraySound(float volume) { PlaySoundFile(_hoorayClip, volume); }
    void PlaySoundFile(const AudioClipPtr& clip, float volume);

    // The main view controller's OnMasterAudioSetEvent, once that controller exists.
    void ListenToMasterAudio(Event<bool>& onMasterAudioSet);

    // Loads the effect clips from the assets folder ("sounds/effects/<name>.wav").
    void LoadClips(const std::string& assetsDir);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Zorva
