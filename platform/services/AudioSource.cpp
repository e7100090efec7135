/*
 * Looks up the audio output at each Play, and only once there is an unmuted clip to start.
 */
#include "platform/services/AudioSource.h"

#include "platform/engine/Runtime.h"
#include "platform/services/IAudioOutput.h"

namespace Zorva {

void AudioSource::Play() {
    if (_muted || !Clip)
        return;
    GetRuntime().Services().Get<IAudioOutput>().PlayOneShot(Clip, Volume);
}

} // namespace Zorva
