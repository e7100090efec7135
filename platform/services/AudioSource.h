#pragma once

#include "platform/engine/Component.h"
#include "platform/services/AudioClip.h"

namespace Zorva {

// A sound source on an object: it plays its clip through the runtime's audio output. Muted, it
// starts nothing (the other sources and the effects go on as they are).
class AudioSource : public Component {
public:
    AudioClipPtr Clip;
    float Volume = 0.3f;

    // Plays the clip once, over whatever plays already; nothing when muted or without a clip.
    void Play();
    bool IsMuted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }

private:
    bool _muted = false;
};

} // namespace Zorva
