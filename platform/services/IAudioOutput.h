#pragma once

#include "platform/services/AudioClip.h"

#include <string>

namespace Zorva {

// One source of sound. One-shots overlap whatever already plays; music is one looping (or single)
// clip at a time. A muted output starts no one-shots and keeps its music running silently. No call
// throws; an output without a sound device plays nothing. Main thread only.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    // A WAV or OGG file; null (and a log line) when it cannot be read.
    virtual AudioClipPtr LoadClip(const std::string& path) = 0;
    // Plays the clip once at a volume from 0 to 1 (clamped). A null clip does nothing.
    virtual void PlayOneShot(const AudioClipPtr& clip, float volume) = 0;
    // Replaces the music of this output.
    virtual void PlayMusic(const AudioClipPtr& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
};

} // namespace Zorva
