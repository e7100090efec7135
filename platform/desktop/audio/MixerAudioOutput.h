#pragma once

#include "platform/services/IAudioOutput.h"

#include <cstddef>
#include <memory>

namespace Zorva {

class MixerDevice;

// An audio output over SDL2_mixer. Outputs share the one sound device; each has its own mute and
// its own sounds, on mixer channels it claims per sound, and music on one channel of its own (clips
// are decoded whole into memory, music included). Muting silences its sounds already playing and
// keeps its music running at volume 0, so unmuting brings the music back where it is.
// Without a sound device (SDL_AUDIODRIVER=dummy or disk work in tests) it logs once and plays nothing.
// It plays only clips it or another mixer output loaded.
class MixerAudioOutput final : public IAudioOutput {
public:
    MixerAudioOutput();
    // Stops its sounds.
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    AudioClipPtr LoadClip(const std::string& path) override;
    void PlayOneShot(const AudioClipPtr& clip, float volume) override;
    void PlayMusic(const AudioClipPtr& clip, bool loop) override;
    void StopMusic() override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return _isMuted; }

    bool HasDevice() const;
    // Sounds of this output playing now, music included.
    std::size_t PlayingCount() const;
    bool IsMusicPlaying() const;

private:
    std::shared_ptr<MixerDevice> _device;
    int _musicChannel = -1;
    bool _isMuted = false;
};

} // namespace Zorva
