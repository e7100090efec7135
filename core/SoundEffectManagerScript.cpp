/*
 * Plays effect clips through the audio output service, with PlaySoundFile as the single gate that
 * each named play method passes. LoadClips fills the clips, Start reads the stored master setting,
 * and ListenToMasterAudio keeps it current from then on.
 */
#include "core/SoundEffectManagerScript.h"

#include "core/ApplicationManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IAudioOutput.h"

#include <filesystem>

namespace Zorva {

void SoundEffectManagerScript::Awake() {
    // Set before the instance check, so a component that is not the instance still has an output
    // to play through.
    _audioSource = &GetRuntime().Services().Get<IAudioOutput>();
    if (!ClaimInstance())
        return;
    Owner().KeepAcrossScenes();
}

void SoundEffectManagerScript::Start() {
    if (auto* manager = ApplicationManagerScript::Instance())
        _masterSoundSetting = manager->GetPreference<bool>("MasterAudio", true);
}

void SoundEffectManagerScript::ListenToMasterAudio(Event<bool>& onMasterAudioSet) {
    onMasterAudioSet.Subscribe(this, [this](bool on) { _masterSoundSetting = on; });
}

void SoundEffectManagerScript::PlaySoundFile(const AudioClipPtr& clip, float volume) {
    // A clip that is not loaded, for instance before LoadClips has run, is passed over in silence.
    if (_masterSoundSetting && clip)
        _audioSource->PlayOneShot(clip, volume);
}

void SoundEffectManagerScript::LoadClips(const std::string& assetsDir) {
    if (assetsDir.empty())
        return;
    IAudioOutput& output = GetRuntime().Services().Get<IAudioOutput>();
    // Builds the path from the bare name: "login" becomes sounds/effects/login.wav under the
    // assets folder.
    auto load = [&](const char* name) {
        return output.LoadClip(
            (std::filesystem::path(assetsDir) / "sounds" / "effects" / (std::string(name) + ".wav"))
                .string());
    };
    _loggedInViewIntroClip = load("logged-in-intro");
    _logInClip = load("login");
    _logOutClip = load("logout");
    _newMessageAlertClip = load("new-message");
    _deleteMessageClip = load("delete");
    _slideInTransitionClip = load("slide-in");
    _slideOutTransitionClip = load("slide-out");
    _buttonClickClip = load("button-click");
    _hoorayClip = load("hooray");
}

} // namespace Zorva
